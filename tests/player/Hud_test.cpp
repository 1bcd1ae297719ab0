/*
 * Checks the HUD's timers, texts and bars, the blood splatter rules, the footstep pace and the
 * impact sound of a falling crate. HudTest loads the "range" scene, takes the GamePanel it
 * creates, calls one of its methods and advances simulated time to just before and just after the
 * expected change. The PlayerUI and Footsteps tests call static functions and need no scene.
 */
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/Footsteps.h"
#include "player/ImpactSound.h"
#include "support/PlayerTestSupport.h"
#include "ui/GamePanel.h"
#include "ui/PlayerUI.h"

namespace tf::testing {
namespace {

class HudTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Load("range");
        hud = GamePanel::Instance.Get();
        ASSERT_NE(hud, nullptr);
    }
    // Adds each label's active flag as 0 or 1, giving the number of damage labels in view.
    int ActiveLabels() const {
        int n = 0;
        for (const auto& t : hud->txtDamages) n += t->gameObject().activeSelf();
        return n;
    }
    GamePanel* hud = nullptr;
};

TEST_F(HudTest, HitFlashLastsTwoSecondsFromTheFirstHit) {
    hud->Hit({0, 0, 1});
    EXPECT_TRUE(hud->HitDir->activeSelf());
    Seconds(1);
    // A second hit at 1.0 must not restart the timer: the flash is still on at 1.9 and gone at
    // 2.1. A restart would have kept it until 3.0.
    hud->Hit({1, 0, 0});
    Seconds(0.9f);
    EXPECT_TRUE(hud->HitDir->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(hud->HitDir->activeSelf());
}

TEST_F(HudTest, HeadShotBannerStaysASecondAfterTheLastHeadShot) {
    hud->HeadShoot();
    Seconds(0.5f);
    // Unlike the hit flash, this timer does restart: the second head shot at 0.5 moves the end to
    // 1.5, between the checks at 1.4 and 1.6.
    hud->HeadShoot();
    Seconds(0.9f);
    EXPECT_TRUE(hud->imgHeadShoot->gameObject().activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(hud->imgHeadShoot->gameObject().activeSelf());
}

TEST_F(HudTest, DamageNumbersFloatForAFewTenthsAndReuseLabelsInTurn) {
    hud->ShowDamage(60);
    EXPECT_EQ(hud->txtDamages[0]->text, "-60");
    hud->ShowDamage(12.5f);
    EXPECT_EQ(hud->txtDamages[1]->text, "-12.5");
    hud->ShowDamage(1);
    hud->ShowDamage(2);
    // Four labels are used in rotation, so the fifth number overwrites label 0 and the sixth label
    // 1, even while the older numbers are still floating.
    hud->ShowDamage(3);
    EXPECT_EQ(hud->txtDamages[0]->text, "-3");
    hud->ShowDamage(4);
    EXPECT_EQ(hud->txtDamages[1]->text, "-4");
    Seconds(0.5f);
    EXPECT_EQ(ActiveLabels(), 0);
}

TEST_F(HudTest, ProgressBarsAndScoreTexts) {
    // Bomb progress is given in percent: 37.6 fills 0.376 of the bar and is rounded to 38 in the
    // text. Team progress is given as a fraction, so 0.5 reads as 50%.
    hud->UpdateBombProgress(37.6f);
    EXPECT_NEAR(hud->imgBombProgress->fillAmount, 0.376f, 1e-5f);
    EXPECT_EQ(hud->txtBombProgress->text, "38%");
    hud->UpdateTeamProgress(0.5f);
    EXPECT_EQ(hud->txtTeamProgress->text, "50%");
    hud->OtherInit(12);
    EXPECT_EQ(hud->txtKilled->text, "0/12");
    EXPECT_EQ(hud->txtTime->text, "00:00");
    // Switching to the team layout shows the team's kill info and hides the plain kill counter.
    hud->TeamInit(20);
    EXPECT_TRUE(hud->imgTeamKilledInfo->gameObject().activeSelf());
    EXPECT_FALSE(hud->imgKilled->gameObject().activeSelf());
    EXPECT_EQ(hud->txtTeamTargetNum->text, "20");
}

TEST_F(HudTest, HealthBarPulsesUntilAskedToStop) {
    // The pulse scales the parent of the fill image, so the scale has to be read there.
    engine::Object* bar = hud->imgHp->gameObject().parent();
    hud->HPBar(true);
    Seconds(0.6f);
    EXPECT_TRUE(hud->pulseEngine);
    EXPECT_NE(bar->transform().localScale(), engine::Vector3(1, 1, 1));
    hud->HPBar(false);
    Frames(2);
    EXPECT_FALSE(hud->pulseEngine);
}

TEST_F(HudTest, WaveAnnouncementSlidesAcrossInTwoSeconds) {
    hud->MoveTextWave(3);
    EXPECT_EQ(hud->txtWave->text, "WAVE 3");
    EXPECT_TRUE(hud->txtWave->gameObject().activeSelf());
    Seconds(1.9f);
    EXPECT_TRUE(hud->txtWave->gameObject().activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(hud->txtWave->gameObject().activeSelf());
}

// Opacity is the share of health lost: 50 of 100 gives 0.5, and a full 35 of 35 gives 0. The
// second argument is the maximum.
TEST(PlayerUITest, SplattersDarkenAsHealthFalls) {
    EXPECT_FLOAT_EQ(PlayerUI::Alpha(100, 100), 0);
    EXPECT_FLOAT_EQ(PlayerUI::Alpha(50, 100), 0.5f);
    EXPECT_FLOAT_EQ(PlayerUI::Alpha(35, 35), 0);
    EXPECT_FLOAT_EQ(PlayerUI::Alpha(0, 35), 1);
    // Only a living, hurt player sees them: the panels after a death stay clear.
    EXPECT_FALSE(PlayerUI::Shows(100, 100));
    EXPECT_TRUE(PlayerUI::Shows(0.5f, 100));
    EXPECT_FALSE(PlayerUI::Shows(0, 100));
    EXPECT_FALSE(PlayerUI::Shows(-20, 100));
}

TEST(FootstepsTest, PaceFollowsTheBodyState) {
    EXPECT_NEAR(Footsteps::Interval(MoveState::Crouched, 2, 2), 0.667f, 1e-3f);
    EXPECT_FLOAT_EQ(Footsteps::Interval(MoveState::Walking, 2, 2), 0.4f);
    EXPECT_FLOAT_EQ(Footsteps::Interval(MoveState::Running, 2, 2), 0.25f);
    // An interval of 0 is the answer for states that make no steps.
    EXPECT_FLOAT_EQ(Footsteps::Interval(MoveState::Idle, 2, 2), 0);
    EXPECT_FLOAT_EQ(Footsteps::Interval(MoveState::Flying, 2, 2), 0);
}

TEST_F(HudTest, CrateLandingHardEnoughMakesItsSound) {
    engine::Object& crate = world->CreateObject("Crate");
    crate.transform().SetPosition({20, 3, 5});
    crate.AddComponent<engine::BoxCollider>();
    crate.AddComponent<engine::Rigidbody>();
    auto* source = crate.AddComponent<engine::AudioSource>();
    auto* impact = crate.AddComponent<ImpactSound>();
    impact->collisionSound = engine::AudioClip::Load("impact_Wood");
    EXPECT_FALSE(source->isPlaying());
    // Leaves time for the drop from height 3. The clip is compared instead of isPlaying, so the
    // result does not hang on how long the sound lasts.
    Seconds(1.5f);
    EXPECT_EQ(source->clip, impact->collisionSound);
}

}  // namespace
}  // namespace tf::testing
