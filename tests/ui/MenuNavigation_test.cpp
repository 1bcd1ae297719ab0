/*
 * Taps through the menu scene as a player would and checks which panels show, what gets stored and
 * which game state results. Each test opens the menu itself, and those that start from the main
 * menu get there through ToMainMenu. Panels are reached through their static Instance pointers,
 * and Large() boils the four big ones down to flags that are compared with kTitle, kMenu, kWeapons
 * and kMissions. Game state, time scale and quality level are static values that some tests write
 * directly to set up a case.
 */
#include "core/ControlSet.h"
#include "core/Set.h"
#include "core/Sign.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "services/GameR.h"
#include "support/MenuFixture.h"
#include "ui/ControlsPanel.h"
#include "ui/LevelPanel.h"
#include "ui/MenuPanel.h"
#include "ui/PopuPanel.h"
#include "ui/SetPanel.h"
#include "ui/SharePanel.h"
#include "ui/ShopPanel.h"
#include "ui/StartPanel.h"
#include "ui/WeaponPanel.h"

#include <string>
#include <vector>

namespace tf::testing {
namespace {

using namespace engine;

class MenuNavigationTest : public MenuFixture {
protected:
    // Which of the four large panels show, in the order title, main menu, weapons, missions.
    static std::vector<bool> Large() {
        // Comparing the whole vector catches both a panel that failed to open and one that failed
        // to close behind it.
        return {Shown(StartPanel::Instance->UIRoot), Shown(MenuPanel::Instance->UIRoot),
                Shown(WeaponPanel::Instance->UIRoot), Shown(LevelPanel::Instance->UIRoot)};
    }
    // From the title to the main menu, by way of the weapons, closing the day's sign-in
    // that opens over the first main menu of a run.
    void ToMainMenu() {
        // The fatal ASSERT macros return from the enclosing function, which is why this helper
        // returns void. A failure here ends the helper, not the test that called it.
        ASSERT_TRUE(Tap(StartPanel::Instance->btnPlay));
        ASSERT_TRUE(Tap(WeaponPanel::Instance->btnBack));
        ASSERT_TRUE(Tap(MenuPanel::Instance->sign->btnClose));
    }
};

// The flags stand in the order Large() returns them, so a change of that order has to be made here
// too.
const std::vector<bool> kTitle{true, false, false, false}, kMenu{false, true, false, false},
    kWeapons{false, false, true, false}, kMissions{false, false, false, true};

TEST_F(MenuNavigationTest, FirstLaunchShowsTheTitleWithMusicAndPlayLeadsToTheWeapons) {
    std::vector<std::string> log;
    // The sink goes in before the menu opens, so that messages logged during start-up are caught.
    // It holds a reference to the local log and must be removed before log goes out of scope.
    const int sink = Log::AddSink([&](LogLevel, std::string_view m) { log.emplace_back(m); });
    // Starting from a state other than MENU proves that opening the menu writes the state.
    GameR::gameState = GameStateWLT::GAMEOVER;
    OpenMenu();
    Log::RemoveSink(sink);
    EXPECT_EQ(Large(), kTitle);
    EXPECT_EQ(GameR::gameState, GameStateWLT::MENU);
    // Counting, rather than just finding, the message also catches a start that is reported twice.
    EXPECT_EQ(std::count(log.begin(), log.end(), "WLT++GameStart"), 1);
    ASSERT_TRUE(Tap(StartPanel::Instance->btnPlay));
    EXPECT_EQ(Large(), kWeapons);
    EXPECT_FALSE(GameRoot::Instance->firstMenu);
}

TEST_F(MenuNavigationTest, EveryWayBetweenTheLargePanels) {
    OpenMenu();
    ToMainMenu();
    // With the count at its limit the popup stays away from the missions, where it would otherwise
    // open on the way from the main menu.
    GameRoot::Instance->showPopuNum = PopuPanel::kMaxShowsPerRun;  // the popup has had its turns
    EXPECT_EQ(Large(), kMenu);
    struct Step {
        Handle<Button> button;
        std::vector<bool> shows;
    };
    const MenuPanel& menu = *MenuPanel::Instance;
    const WeaponPanel& weapons = *WeaponPanel::Instance;
    const LevelPanel& missions = *LevelPanel::Instance;
    // The steps form one route, each starting on the panel the step before it ended on, so they
    // cannot be reordered freely. The first six cover both directions between each pair of main
    // menu, weapons and missions; the last returns to the title.
    const std::vector<Step> steps{
        {menu.btnWeapon, kWeapons}, {weapons.btnPlay, kMissions},   {missions.btnBack, kMenu},
        {menu.btnPlay, kMissions},  {missions.btnWeapon, kWeapons}, {weapons.btnBack, kMenu},
        {menu.btnBack, kTitle},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // A missed tap is fatal because the later steps would start from the wrong panel, while a
        // wrong set of panels is only recorded.
        ASSERT_TRUE(Tap(steps[i].button)) << "step " << i;
        EXPECT_EQ(Large(), steps[i].shows) << "step " << i;
    }
}

TEST_F(MenuNavigationTest, MainMenuPlayShowsThePopupOverTheMissions) {
    OpenMenu();
    ToMainMenu();
    ASSERT_TRUE(Tap(MenuPanel::Instance->btnPlay));
    // The popup lies over the missions instead of replacing them, so both have to show, and the
    // opening counts as one of the run's turns.
    EXPECT_TRUE(Shown(PopuPanel::Instance->UIRoot));
    EXPECT_TRUE(Shown(LevelPanel::Instance->UIRoot));
    EXPECT_EQ(GameRoot::Instance->showPopuNum, 1);
}

TEST_F(MenuNavigationTest, BackFromABattleOpensTheWeaponsAtFullSpeed) {
    OpenMenu();
    ASSERT_TRUE(Tap(StartPanel::Instance->btnPlay));
    // A stopped clock together with GAMEOVER imitates leaving a battle that was halted. Reloading
    // the scene has to undo both, or the menu would stand still.
    Time::SetTimeScale(0);
    GameR::gameState = GameStateWLT::GAMEOVER;
    ASSERT_TRUE(world->LoadSceneNow("Menu"));
    // The frames let the new scene's objects start before the panels are read; the Instance
    // pointers now have to lead to the new panels.
    Frames(2);
    EXPECT_EQ(Large(), kWeapons);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(GameR::gameState, GameStateWLT::MENU);
    // The list of weapons is built again for the new scene, once.
    EXPECT_EQ(WeaponPanel::Instance->weaponItemContiner->gameObject().children().size(),
              GameRoot::Instance->WeaponSprites.size());
}

TEST_F(MenuNavigationTest, SmallWindowsOpenOverTheCurrentPanelAndCloseBackToIt) {
    OpenMenu();
    ToMainMenu();
    const MenuPanel& menu = *MenuPanel::Instance;
    ASSERT_TRUE(Tap(menu.btnShop));
    EXPECT_TRUE(Shown(ShopPanel::Instance->UIRoot));
    ASSERT_TRUE(Tap(ShopPanel::Instance->btnShopClose));
    EXPECT_FALSE(Shown(ShopPanel::Instance->UIRoot));
    ASSERT_TRUE(Tap(menu.btnSet));
    EXPECT_TRUE(Shown(SetPanel::Instance->UIRoot));
    ASSERT_TRUE(Tap(SetPanel::Instance->btnSetClose));
    ASSERT_TRUE(Tap(menu.btnMore));
    EXPECT_EQ(SharePanel::Instance->txtTitle->text, "MORE");
    ASSERT_TRUE(Tap(SharePanel::Instance->btnClose));
    // The shop, settings and share windows are not among the four flags, so this shows that
    // opening and closing them left the main menu in place.
    EXPECT_EQ(Large(), kMenu);
}

TEST_F(MenuNavigationTest, ExitAsksInTheQuitBoxAfterTheExitStepAndYesCloses) {
    OpenMenu();
    std::vector<std::string> log;
    const int sink = Log::AddSink([&](LogLevel, std::string_view m) { log.emplace_back(m); });
    ASSERT_TRUE(Tap(StartPanel::Instance->btnMore));
    const SharePanel& share = *SharePanel::Instance;
    EXPECT_EQ(share.txtTitle->text, "MORE");
    // The same SharePanel serves as the MORE window and as the quit box; the answer buttons belong
    // to the quit box alone.
    EXPECT_FALSE(Shown(share.btnYes));
    EXPECT_FALSE(Shown(share.btnNo));
    ASSERT_TRUE(Tap(share.btnClose));

    ASSERT_TRUE(Tap(StartPanel::Instance->btnExit));
    // Removing the sink straight after the tap means the exit message must have been logged during
    // the tap, not while waiting for the box.
    Log::RemoveSink(sink);
    EXPECT_NE(std::find(log.begin(), log.end(), "WLT++ExitGame"), log.end());
    EXPECT_EQ(GameR::gameState, GameStateWLT::EXIT);
    // At 60 frames a second 180 frames are 3 s, which outlasts the 2 s hold. The loop ends as soon
    // as the box shows, and the title check below fails if it never does.
    for (int i = 0; i < 180 && !Shown(share.UIRoot); ++i) Frames(1);  // a primary interstitial may hold it 2 s
    EXPECT_EQ(share.txtTitle->text, "QUIT");
    ASSERT_TRUE(Tap(share.btnNo));
    EXPECT_FALSE(Shown(share.UIRoot));
    EXPECT_FALSE(world->quitRequested());
    // No has closed the box, so it is shown again directly to try the other answer in the same
    // run.
    share.Instance->Show(0);
    ASSERT_TRUE(Tap(share.btnYes));
    EXPECT_TRUE(world->quitRequested());
}

TEST_F(MenuNavigationTest, SettingsStoreTheSwitchesAtOnceAndTheSensitivityOnClose) {
    OpenMenu();
    ToMainMenu();
    SetPanel& set = *SetPanel::Instance;
    ASSERT_TRUE(Tap(MenuPanel::Instance->btnSet));
    // The slider runs from 0 to 1 over a sensitivity of 0 to 0.2, so 0.08 / 0.2 gives 0.4, and the
    // far end stores 0.2 below.
    EXPECT_FLOAT_EQ(set.SensitivitySlider->value(), 0.4f);  // the default 0.08
    EXPECT_TRUE(Shown(set.imgSound));
    ASSERT_TRUE(Tap(set.btnSound));
    // The stored flag means muted while the image means audible, so one tap turns the flag true
    // and hides the image.
    EXPECT_TRUE(SetProxy::Instance->SoundMute());
    EXPECT_FALSE(Shown(set.imgSound));
    EXPECT_EQ(StoredRows()["CONST_SOUND"], "true");
    ASSERT_TRUE(Tap(set.btnMusic));
    EXPECT_EQ(StoredRows()["CONST_MUSIC"], "true");
    EXPECT_FALSE(Shown(set.imgMusic));

    set.SensitivitySlider->SetValue(1);
    EXPECT_FLOAT_EQ(SetProxy::Instance->Sensitivity(), 0.08f);  // not stored until the window closes
    ASSERT_TRUE(Tap(set.btnSetClose));
    EXPECT_FLOAT_EQ(SetProxy::Instance->Sensitivity(), 0.2f);
    ASSERT_TRUE(Tap(MenuPanel::Instance->btnSet));
    EXPECT_FLOAT_EQ(set.SensitivitySlider->value(), 1);
}

TEST_F(MenuNavigationTest, TheControlOptionsOpenFromTheSettingsAndCloseBackToThem) {
    OpenMenu();
    ToMainMenu();
    SetPanel& set = *SetPanel::Instance;
    ASSERT_TRUE(Tap(MenuPanel::Instance->btnSet));
    // This edit has not been stored by closing the window, yet the control options must already
    // start from it.
    set.SensitivitySlider->SetValue(0.5f);
    ASSERT_TRUE(Tap(set.btnControls));
    ControlsPanel& options = *ControlsPanel::Instance;
    EXPECT_TRUE(Shown(options.UIRoot));
    EXPECT_FALSE(Shown(set.UIRoot));
    // The aiming sensitivity follows the look sensitivity just edited until it is set apart.
    EXPECT_FLOAT_EQ(options.AimSensitivitySlider->value(), 0.5f);
    EXPECT_TRUE(Shown(options.btnEditHud));
    EXPECT_TRUE(Shown(options.btnResetHud));
    ASSERT_TRUE(options.legend && options.legend->rows());
    EXPECT_NE(options.legend->rows()->transform().Find("Reload/R"), nullptr);

    ASSERT_TRUE(Tap(options.btnAutoFire));
    // A newly built ControlSet reports the switch, so the check does not rest on anything the
    // panel remembers.
    EXPECT_TRUE(ControlSet{}.AutoFire());
    EXPECT_EQ(StoredRows()["CONST_AUTOFIRE"], "true");
    ASSERT_TRUE(Tap(options.btnDone));
    EXPECT_FALSE(Shown(options.UIRoot));
    EXPECT_TRUE(Shown(set.UIRoot));
    EXPECT_FLOAT_EQ(set.SensitivitySlider->value(), 0.5f);
}

TEST_F(MenuNavigationTest, SettingsShowTheGraphicsPresetAndStoreTheOneChosen) {
    // The level is set before the menu opens, so the panel has to pick it up rather than fall back
    // on a default.
    QualitySettings::SetLevel(QualityLevel::Medium);
    OpenMenu();
    ToMainMenu();
    SetPanel& set = *SetPanel::Instance;
    ASSERT_TRUE(Tap(MenuPanel::Instance->btnSet));
    ASSERT_EQ(set.btnQualities.size(), 3u);
    // Pairs each label with its value in the shape Describe returns, so that a row out of order or
    // missing fails the comparison.
    const auto shown = [&] {
        std::vector<std::pair<std::string, std::string>> rows;
        for (std::size_t i = 0; i < set.txtQualityLabels.size(); ++i)
            rows.emplace_back(set.txtQualityLabels[i]->text, set.txtQualityValues[i]->text);
        return rows;
    };
    EXPECT_EQ(shown(), QualitySettings::Describe(QualitySettings::Preset(QualityLevel::Medium)));
    // The marker is recognised by its position: button 0 stands for Low and button 1 for Medium.
    EXPECT_EQ(set.imgCurrentQuality->transform().position(), set.btnQualities[1]->transform().position());
    ASSERT_TRUE(Tap(set.btnQualities[0]));
    EXPECT_EQ(QualitySettings::level(), QualityLevel::Low);
    EXPECT_EQ(StoredRows()["CONST_QUALITY"], "low");
    EXPECT_EQ(shown().front(), std::make_pair(std::string("Shadows"), std::string("Off")));
    EXPECT_EQ(set.imgCurrentQuality->transform().position(), set.btnQualities[0]->transform().position());
    // The level is static and outlives this test, so it is set to High for whatever runs next.
    QualitySettings::SetLevel(QualityLevel::High);
}

}  // namespace
}  // namespace tf::testing
