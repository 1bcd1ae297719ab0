// The battle starts at the hour its layout chooses when the scene's sun runs a day-night cycle.
#include "core/Level.h"
#include "engine/math/Rotation.h"
#include "engine/render/Light.h"
#include "support/MatchTestSupport.h"
#include "world/DayNightCycle.h"

namespace tf::testing {
namespace {

class DayStartTest : public BattleFixture {
protected:
    // Opens map 0's battle at a level, its sun given a cycle and its layouts the hours, before
    // the battle's first frame.
    DayNightCycle* Open(int level, const std::vector<float>& hours) {
        Map& map = *MapProxy::Instance->MapList[0];
        MapProxy::Instance->currentMap = &map;
        map.CurrentLevel(level);
        EXPECT_TRUE(world->LoadSceneNow("0"));
        engine::Light* sun = engine::Light::Sun(*world);
        if (!sun) return nullptr;
        authored = sun->transform().rotation();
        auto* cycle = sun->gameObject().AddComponent<DayNightCycle>();
        cycle->daySpeed = cycle->nightSpeed = 0;
        const auto layouts = world->FindObjectsOfType<Level>(true);
        for (std::size_t i = 0; i < layouts.size() && i < hours.size(); ++i) layouts[i]->dayHour = hours[i];
        Frames(1);
        return cycle;
    }

    engine::Quaternion authored{1, 0, 0, 0};
};

TEST_F(DayStartTest, TheLevelsLayoutChoosesTheHourTheSunStandsAt) {
    struct Case {
        int level;
        float hour;
    };
    // Map 0 has three layouts; the fourth level plays the first again.
    for (const Case c : {Case{1, 9}, Case{2, 19.5f}, Case{3, 23}, Case{4, 9}}) {
        SCOPED_TRACE(c.level);
        DayNightCycle* cycle = Open(c.level, {9, 19.5f, 23});
        ASSERT_NE(cycle, nullptr);
        EXPECT_NEAR(cycle->TimeOfDay(), c.hour, 1e-3f);
        // Lit for that hour from the first frame: bright by day, dark by night.
        EXPECT_EQ(engine::Light::Sun(*world)->intensity > 0.5f, c.hour < 19) << engine::Light::Sun(*world)->intensity;
    }
}

TEST_F(DayStartTest, ALayoutWithoutAnHourLeavesTheSunAsTheSceneSetsIt) {
    DayNightCycle* cycle = Open(1, {});
    ASSERT_NE(cycle, nullptr);
    EXPECT_NEAR(engine::Angle(authored, cycle->transform().rotation()), 0, 1e-3f);
}

}  // namespace
}  // namespace tf::testing
