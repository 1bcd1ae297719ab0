#include "ui/MinimapSight.h"
#include "engine/core/Time.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapMarker.h"
#include "support/MatchTestSupport.h"

namespace tf::testing {

// The HUD's minimap in a battle: what the player's side perceives and what it loses.
class MinimapSightTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        StartBattle(1);
        Invulnerable();
        auto sights = world->FindObjectsOfType<MinimapSight>();
        ASSERT_EQ(sights.size(), 1u);
        sight = sights[0];
        ASSERT_TRUE(sight->eye);
        ASSERT_FALSE(world->FindObjectsOfType<Minimap>().empty());
    }
    float Shown(SoldierBrain& b) { return b.GetComponent<MinimapMarker>()->Visibility(engine::Time::timeAsDouble()); }
    // Looks from a point of its own, so that the soldiers' wandering cannot spoil the view.
    void LookFrom(engine::Vector3 at, float yaw) {
        engine::Object& eye = world->CreateObject("TestEye");
        eye.transform().SetPosition(at);
        eye.transform().SetEulerAngles({0, yaw, 0});
        sight->eye = &eye.transform();
    }

    MinimapSight* sight = nullptr;
};

TEST_F(MinimapSightTest, EnemiesShowOnceSeenOrHeardAndLeaveTheMapWhenTheyDie) {
    const auto enemies = Enemies();
    ASSERT_EQ(enemies.size(), 3u);
    Frames(30);
    // From the player's start every soldier is out of sight.
    for (SoldierBrain* b : enemies) EXPECT_EQ(Shown(*b), 0) << b->gameObject().name();

    SoldierBrain& seen = *enemies[0];
    const engine::Vector3 at = seen.transform().position();
    LookFrom(at + engine::Vector3(0, 1.5f, -8), 0);
    Frames(20);
    EXPECT_GT(Shown(seen), 0);

    // Looking away, the soldier fades from the map once its reveal time has passed...
    LookFrom(at + engine::Vector3(0, 1.5f, -8), 180);
    Frames(60 * 5);
    EXPECT_EQ(Shown(seen), 0);
    // ...and a shot within hearing brings it back.
    LookFrom(seen.transform().position() + engine::Vector3(0, 1.5f, -8), 180);
    seen.target().ReportShot();
    Frames(20);
    EXPECT_GT(Shown(seen), 0);

    Kill(seen);
    EXPECT_TRUE(seen.GetComponent<MinimapMarker>()->dead());
    EXPECT_EQ(Shown(seen), 0);
    EXPECT_TRUE(seen.gameObject().activeInHierarchy());  // the body stays a while
}

}  // namespace tf::testing
