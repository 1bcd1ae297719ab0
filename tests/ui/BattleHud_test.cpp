/*
 * Checks that the flash over the screen starts strong and fades to nothing, for a hit and for a
 * head shot alike. Both cases run on the one panel the fixture loads, so the first has to end with
 * everything hidden before the second begins.
 */
#include "engine/ui/Image.h"
#include "support/PlayerTestSupport.h"
#include "ui/GamePanel.h"

namespace tf::testing {
namespace {

class BattleHudTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Load("range");
        hud = GamePanel::Instance.Get();
        ASSERT_NE(hud, nullptr);
    }
    float FlashAlpha() const { return hud->imgHit->color.a; }
    GamePanel* hud = nullptr;
};

// The flash over the screen is a short pulse: strong at once, gone well before the arrow.
TEST_F(BattleHudTest, HitAndHeadShotFlashesFadeOutCompletely) {
    for (bool headShot : {false, true}) {
        SCOPED_TRACE(headShot ? "head shot" : "hit");
        headShot ? hud->HeadShoot() : hud->Hit({0, 0, 1});
        Frames(1);
        const float start = FlashAlpha();
        EXPECT_GT(start, 0.3f);
        Seconds(0.25f);
        EXPECT_LT(FlashAlpha(), start);
        // A quarter of a second in, the fade is under way but not over.
        EXPECT_GT(FlashAlpha(), 0);
        Seconds(0.6f);
        EXPECT_FLOAT_EQ(FlashAlpha(), 0);
        Seconds(1.5f);
        EXPECT_FLOAT_EQ(FlashAlpha(), 0);
        EXPECT_FALSE(hud->HitDir->activeSelf());
        EXPECT_FALSE(hud->imgHeadShoot->gameObject().activeSelf());
    }
}

}  // namespace
}  // namespace tf::testing
