/*
 * Ends or pauses a running battle and checks what the result and pause panels do to coins, stored
 * settings, time and music. The fixture starts a battle before each test, and Finish sets the
 * outcome, ends the match and lets frames pass before the result panel is read. The tests reach
 * the panels through their Instance and mostly call the button methods directly; the sound and
 * music switches are invoked through onClick.
 */
#include "core/Player.h"
#include "core/Set.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "support/MatchTestSupport.h"
#include "ui/GamePanel.h"
#include "ui/OverPanel.h"
#include "ui/PausePanel.h"
#include "ui/TouchRotate.h"

namespace tf::testing {

class PanelsTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        StartBattle(1);
        Invulnerable();
    }
    // Builds a result by hand, so the panel can be shown again without fighting another battle.
    static OverArgs Result(bool isWin) {
        OverArgs oa;
        oa.isWin = isWin;
        oa.killedNum = 2;
        oa.killedCoins = 50;
        oa.time = 31;
        oa.RewardCoins = 50;
        return oa;
    }
    // The outcome is written before GameOver, so that the result it hands on can carry it. The
    // tests expect 50 coins for these 2 kills.
    void Finish(bool isWin) {
        match().killedNum = 2;
        match().isWin = isWin;
        match().GameOver();
        Frames(150);
    }
};

TEST_F(PanelsTest, WinsPayAtOnceAndAskForARatingAfterTheFirstTwoOnly) {
    OverPanel& panel = *OverPanel::Instance;
    const int coins = PlayerProxy::Instance->Coins();
    Finish(true);
    EXPECT_EQ(PlayerProxy::Instance->Coins(), coins + 50);
    EXPECT_TRUE(panel.imgRate->gameObject().activeSelf());
    EXPECT_EQ(panel.txtTime->text, std::to_string(match().allSecond));
    panel.OnBtnCloseClick();
    EXPECT_FALSE(panel.imgRate->gameObject().activeSelf());
    panel.ShowOverPanel(Result(true));
    EXPECT_TRUE(panel.imgRate->gameObject().activeSelf());
    // Hidden by hand, so that the picture left from the second win cannot pass for a request after
    // the third.
    panel.imgRate->gameObject().SetActive(false);
    panel.ShowOverPanel(Result(true));
    EXPECT_FALSE(panel.imgRate->gameObject().activeSelf());
    // The first two wins raise the stored count to 2; the third neither asks nor adds to it.
    EXPECT_EQ(StoredRows().at("CONST_SHOWRATENUM"), "2");
}

TEST_F(PanelsTest, ALossOffersTheReviveAndPaysOnlyWhenItIsDeclined) {
    OverPanel& panel = *OverPanel::Instance;
    const int coins = PlayerProxy::Instance->Coins();
    Finish(false);
    EXPECT_FALSE(panel.btnNext->interactable);
    EXPECT_FALSE(panel.imgRate->gameObject().activeSelf());
    EXPECT_EQ(PlayerProxy::Instance->Coins(), coins);
    // Declining is what pays: the balance is unchanged up to this call and 50 higher after it.
    panel.OnBtnCancleClick();
    EXPECT_EQ(PlayerProxy::Instance->Coins(), coins + 50);
    EXPECT_EQ(panel.txtReward->text, "50");
}

TEST_F(PanelsTest, NextAfterAWinOpensTheNextLevelOfTheSameMap) {
    Finish(true);
    OverPanel::Instance->OnBtnNextClick();
    Frames(2);
    EXPECT_EQ(world->activeScene().name, "0");
    ASSERT_TRUE(GameMgr::Instance);
    EXPECT_EQ(match().enemyNum, 4);
}

TEST_F(PanelsTest, PauseStopsTimeAndResumeStoresTheSensitivityForTheNextBattle) {
    GamePanel::Instance->OnBtnPauseClick();
    Frames(150);
    PausePanel& pause = *PausePanel::Instance;
    ASSERT_TRUE(pause.UIRoot->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // The slider shows the sensitivity as a share of 0.2: 0.08 / 0.2 = 0.4 here, and the far end
    // at 1 stores 0.2.
    EXPECT_FLOAT_EQ(pause.SensitivitySlider->value(), 0.4f);
    pause.SensitivitySlider->SetValue(1);
    pause.OnBtnResumeClick();
    EXPECT_FALSE(pause.UIRoot->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(SetProxy::Instance->Sensitivity(), 0.2f);
    // The running battle keeps its old value; the stored 0.2 reaches TouchRotate only with the
    // replay below.
    EXPECT_FLOAT_EQ(TouchRotate::Instance->f, 0.08f);

    pause.Show();
    // Kept for comparing addresses only. The old manager may be gone after the replay, so it must
    // not be dereferenced.
    const GameMgr* before = GameMgr::Instance.Get();
    pause.OnBtnReplayClick();
    Frames(10);
    EXPECT_NE(GameMgr::Instance.Get(), before);
    EXPECT_FLOAT_EQ(SetProxy::Instance->Sensitivity(), 0.2f);
    EXPECT_FLOAT_EQ(TouchRotate::Instance->f, 0.2f);
}

TEST_F(PanelsTest, SoundAndMusicSwitchesStoreTheirSettingAndMusicPlaysTheBattleTune) {
    PausePanel& pause = *PausePanel::Instance;
    pause.Show();
    ASSERT_TRUE(pause.imgSound->gameObject().activeSelf());
    // The picture stands for sound being on and the setting for mute, so one click hides the first
    // and makes the second true.
    pause.btnSound->onClick.Invoke();
    EXPECT_TRUE(SetProxy::Instance->SoundMute());
    EXPECT_FALSE(pause.imgSound->gameObject().activeSelf());
    pause.btnMusic->onClick.Invoke();
    EXPECT_TRUE(SetProxy::Instance->MusicMute());
    EXPECT_FALSE(pause.imgMusic->gameObject().activeSelf());
    // Counted while the music is muted, so the one extra play belongs to the click that unmutes
    // it.
    const int bgm = PlaysOf("BGM");
    pause.btnMusic->onClick.Invoke();
    EXPECT_TRUE(pause.imgMusic->gameObject().activeSelf());
    EXPECT_EQ(PlaysOf("BGM"), bgm + 1);
    EXPECT_EQ(StoredRows().at("CONST_SOUND"), "true");
}

}  // namespace tf::testing
