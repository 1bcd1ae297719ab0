/*
 * Drives the game-state hooks through a scripted advertising rig and checks that the step handed
 * to a hook runs exactly once, whatever the ads do. A test fills in the network scripts, spawns
 * the advertising object, and fixes the network choice through the static Ads::showAdsCount and
 * the seeded draws. It then calls a hook, advances time with rig.Seconds and reads done.Runs(n),
 * the runs of the nth continuation made. The step can be released by three routes: at once, when
 * the primary ad closes, or by a time-out after two seconds.
 */
#include "support/AdsRig.h"

#include "services/Ads.h"
#include "services/GameManager.h"
#include "services/GameR.h"
#include "services/PrimaryAdNetwork.h"

#include <functional>
#include <string>

namespace tf::testing {
namespace {

using ads::DesktopAdScript;

class GameManagerTest : public AdsTest {};

TEST_F(GameManagerTest, EachHookRecordsItsStateAndLogsItsLine) {
    rig.SpawnAdsObject();
    struct Case {
        std::function<void(Action)> hook;
        GameStateWLT state;
        const char* line;
    };
    // Row order matters: the last row expects EXIT, which the ExitGame row before it has already
    // left in GameR::gameState. The two lambdas drop the Action because those hooks are called
    // without one.
    const Case cases[] = {
        {[](Action) { GameManager::GameStart(); }, GameStateWLT::MENU, "WLT++GameStart"},
        {GameManager::LoadGame, GameStateWLT::GAMEPLAY, "WLT++LoadGame"},
        {GameManager::GamePause, GameStateWLT::PAUSE, "WLT++GamePause"},
        {GameManager::GameOver, GameStateWLT::GAMEOVER, "WLT++GameOver"},
        {GameManager::ExitMenu, GameStateWLT::MENU, "WLT++ExitMenu"},
        {GameManager::ExitGame, GameStateWLT::EXIT, "WLT++ExitGame"},
        {[](Action) { GameManager::GetFreeCoint(); }, GameStateWLT::EXIT, "WLT++GetFreeCoint"},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so a line written during an earlier hook cannot satisfy this row's
        // count.
        log.Clear();
        c.hook({});
        EXPECT_EQ(GameR::gameState, c.state) << c.line;
        EXPECT_EQ(log.Count(c.line), 1) << c.line;
    }
    GameManager::SetPackage("com.example.game");
    EXPECT_EQ(GameR::packageName, "com.example.game");
}

TEST_F(GameManagerTest, FirstLoadGameTriesThePrimaryNetworkWhateverTheDraw) {
    *rig.primaryScript = DesktopAdScript::Ready();
    *rig.secondaryScript = DesktopAdScript::Ready();
    rig.SpawnAdsObject();
    // Draw 0 gives the secondary network once showAdsCount is 1, as a later test shows; on the
    // first request the same draw must still give the primary.
    SeedDraws({0});
    Continuations done;
    GameManager::LoadGame(done.Make());

    ASSERT_TRUE(rig.display().IsShowing());
    EXPECT_EQ(rig.display().Front()->network, "primary");
    EXPECT_EQ(done.Runs(0), 0) << "a primary interstitial holds the step until it closes";
    EXPECT_EQ(Ads::showAdsCount, 1);
    // Short of the two-second time-out, so the step's run here comes from the ad closing, which
    // the log line confirms.
    rig.Seconds(1.1);
    EXPECT_EQ(done.Runs(0), 1);
    EXPECT_EQ(log.Count("HandleOnAdOpened +OnEventTrg"), 1);
}

TEST_F(GameManagerTest, WithNoNetworkReadyTheStepRunsBeforeTheHookReturns) {
    rig.SpawnAdsObject();
    struct Case {
        int requestsBefore;
        int draw;
    };
    // With no request made yet the primary is tried whatever the draw, so one row covers it; after
    // that, both draws are tried.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{1, 1}}) {
        Ads::showAdsCount = c.requestsBefore;
        SeedDraws({c.draw});
        Continuations done;
        GameManager::GamePause(done.Make());
        EXPECT_EQ(done.Runs(0), 1) << "requests before " << c.requestsBefore << ", draw " << c.draw;
        EXPECT_FALSE(rig.display().IsShowing());
        // Outlasts the two-second time-out, so a late second run would show up.
        rig.Seconds(3);
        EXPECT_EQ(done.Runs(0), 1);
    }
}

TEST_F(GameManagerTest, SecondaryChosenAndReadyShowsItsInterstitialAndRunsTheStepAtOnce) {
    *rig.primaryScript = DesktopAdScript::Ready();
    *rig.secondaryScript = DesktopAdScript::Ready();
    rig.SpawnAdsObject();
    Ads::showAdsCount = 1;
    SeedDraws({0});
    Continuations done;
    GameManager::GameOver(done.Make());

    // Unlike a primary ad, a secondary one does not hold the step: it has run while the ad is
    // still on display.
    EXPECT_EQ(done.Runs(0), 1);
    ASSERT_EQ(rig.display().Count(), 1u);
    EXPECT_EQ(rig.display().Front()->network, "secondary");
    EXPECT_FALSE(PrimaryAdNetwork::bShowPrimaryIng);
    rig.Seconds(3);
    EXPECT_EQ(done.Runs(0), 1);
}

TEST_F(GameManagerTest, PrimaryAdNeverClosedReleasesTheStepAfterTwoSecondsAndNotAgainOnClose) {
    *rig.primaryScript = DesktopAdScript::Ready();
    // Without a closing time the ad stays up until CloseFront, leaving the time-out as the only
    // way to release the step.
    rig.primaryScript->interstitial.closeAfter.reset();
    rig.SpawnAdsObject();
    Continuations done;
    GameManager::LoadGame(done.Make());

    rig.Seconds(1.9);
    EXPECT_EQ(done.Runs(0), 0);
    // 1.9 + 0.35 = 2.25 seconds in all, so the two checks bracket the two-second limit.
    rig.Seconds(0.35);
    EXPECT_EQ(done.Runs(0), 1);
    EXPECT_EQ(log.Count("CheckTimeOut OnEventTrg"), 1);
    EXPECT_TRUE(rig.display().IsShowing());

    // The time-out has already used up the continuation, so closing now must neither run it nor
    // log its release.
    rig.display().CloseFront();
    rig.Seconds(3);
    EXPECT_EQ(done.Runs(0), 1);
    EXPECT_EQ(log.Count("HandleOnAdOpened +OnEventTrg"), 0);
}

TEST_F(GameManagerTest, ExitMenuNeverShowsAnAdvertisement) {
    *rig.primaryScript = DesktopAdScript::Ready();
    *rig.secondaryScript = DesktopAdScript::Ready();
    *rig.videoScript = DesktopAdScript::Ready();
    // All three scripts are ready, so an empty display is down to ExitMenu and not to a lack of
    // ads.
    rig.SpawnAdsObject();
    Continuations done;
    GameManager::ExitMenu(done.Make());
    EXPECT_EQ(done.Runs(0), 1);
    EXPECT_FALSE(rig.display().IsShowing());
    EXPECT_EQ(Ads::showAdsCount, 0);
}

TEST_F(GameManagerTest, WithoutTheAdvertisingObjectTheStepStillRuns) {
    Continuations done;
    GameManager::LoadGame(done.Make());
    GameManager::GameOver(done.Make());
    EXPECT_EQ(done.Runs(0), 1);
    EXPECT_EQ(done.Runs(1), 1);
}

TEST_F(GameManagerTest, GainingFocusAndResumingInOneReturnShowAtMostOneAd) {
    *rig.primaryScript = DesktopAdScript::Ready();
    // Longer than the 5.5 seconds this test runs, so the first ad stays up and a second would
    // raise Count to 2.
    rig.primaryScript->interstitial.closeAfter = 30.0f;
    rig.SpawnAdsObject();

    rig.Seconds(3);
    rig.world->SendApplicationFocus(true);
    rig.world->SendApplicationPause(false);
    EXPECT_EQ(rig.display().Count(), 1u);

    rig.Seconds(1);
    rig.world->SendApplicationFocus(true);
    EXPECT_EQ(rig.display().Count(), 1u) << "within two seconds of the last request";
    rig.world->SendApplicationFocus(false);
    rig.world->SendApplicationPause(true);
    rig.Seconds(1.5);
    EXPECT_EQ(rig.display().Count(), 1u) << "losing focus or pausing shows nothing";
}

TEST_F(GameManagerTest, FocusAdCoveredBySecondaryKeepsTheContinuationStillOwed) {
    *rig.primaryScript = DesktopAdScript::Ready();
    rig.primaryScript->interstitial.closeAfter.reset();
    *rig.secondaryScript = DesktopAdScript::Ready();
    rig.SpawnAdsObject();
    // Gets past the first-request rule, so the focus request below can be given the secondary
    // network.
    Ads::showAdsCount = 1;
    rig.Seconds(3);

    Continuations done;
    Ads::ads->showPrimaryInterstitial(done.Make());
    ASSERT_TRUE(PrimaryAdNetwork::bShowPrimaryIng);
    // Seeded only after the primary ad is up, so the focus request is the one that meets draw 0.
    SeedDraws({0});
    rig.world->SendApplicationFocus(true);
    EXPECT_EQ(rig.display().Front()->network, "secondary");
    EXPECT_EQ(done.Runs(0), 0);

    // Over two seconds since the primary request. That ad never closes by itself, so only the
    // time-out can run the step, and the secondary ad on top must not have dropped it.
    rig.Seconds(2.3);
    EXPECT_EQ(done.Runs(0), 1) << "the time-out still runs what the primary ad owed";
}

}  // namespace
}  // namespace tf::testing
