/*
 * Drives the primary ad network with scripted desktop ads. The tests check which interstitial slot
 * is shown and which is loaded next, and that a step handed to a show runs exactly once, whether
 * the ad closes, times out, is replaced or was never ready. The slots and the showing flag are
 * static members, which the tests read directly, while the rig advances game time. Where the first
 * slot must be ready at once, the script is set before Spawn.
 */
#include "support/AdsRig.h"

#include "services/PrimaryAdNetwork.h"

namespace tf::testing {
namespace {

using ads::DesktopAdScript;

class PrimaryAdNetworkTest : public AdsTest {
protected:
    PrimaryAdNetwork& Spawn() {
        rig.SpawnAdsObject();
        return *PrimaryAdNetwork::primaryAds;
    }
};

TEST_F(PrimaryAdNetworkTest, ShowsRotateFromSlotOneToSlotTwoToAFreshSlotOne) {
    *rig.primaryScript = DesktopAdScript::Ready();
    PrimaryAdNetwork& primary = Spawn();
    ads::InterstitialAd* first = PrimaryAdNetwork::interstitial.get();
    ASSERT_TRUE(first && first->IsLoaded());
    // Slot 2 stays empty until slot 1 has been shown.
    EXPECT_EQ(PrimaryAdNetwork::interstitial2, nullptr);

    EXPECT_TRUE(primary.showPrimaryInterstitial({}));
    EXPECT_FALSE(first->IsLoaded()) << "slot 1 was shown";
    ASSERT_NE(PrimaryAdNetwork::interstitial2, nullptr);
    ads::InterstitialAd* second = PrimaryAdNetwork::interstitial2.get();
    EXPECT_TRUE(second->IsLoaded());

    EXPECT_TRUE(primary.showPrimaryInterstitial({}));
    EXPECT_FALSE(second->IsLoaded()) << "slot 2 was shown";
    EXPECT_NE(PrimaryAdNetwork::interstitial.get(), first) << "slot 1 was made anew";
    EXPECT_TRUE(PrimaryAdNetwork::interstitial->IsLoaded());
    EXPECT_EQ(rig.display().Count(), 2u);
}

TEST_F(PrimaryAdNetworkTest, WithNoSlotLoadedTheStepRunsBeforeReturningAndSlotZeroStartsLoading) {
    PrimaryAdNetwork& primary = Spawn();
    // Set after Spawn, so it governs the load that the next call starts, not the one made at
    // start.
    rig.primaryScript->interstitial = {true, 1.0f};
    Continuations done;
    EXPECT_FALSE(primary.showPrimaryInterstitial(done.Make()));
    // With nothing to show, the caller's step runs inside the call, so the game is not left
    // waiting for an ad.
    EXPECT_EQ(done.Runs(0), 1);
    EXPECT_FALSE(PrimaryAdNetwork::bShowPrimaryIng);
    ASSERT_NE(PrimaryAdNetwork::interstitial0, nullptr);
    EXPECT_FALSE(PrimaryAdNetwork::interstitial0->IsLoaded());

    rig.Seconds(1.05);
    EXPECT_TRUE(PrimaryAdNetwork::interstitial0->IsLoaded()) << "loads take game time";
    // Slot 0 now serves the show. The first step's count must stay at 1, as it was already run.
    EXPECT_TRUE(primary.showPrimaryInterstitial({}));
    EXPECT_EQ(done.Runs(0), 1);
}

TEST_F(PrimaryAdNetworkTest, AdClosedAfterOneSecondRunsTheStepThenAndTheTimeOutDoesNothing) {
    *rig.primaryScript = DesktopAdScript::Ready();
    PrimaryAdNetwork& primary = Spawn();
    Continuations done;
    EXPECT_TRUE(primary.showPrimaryInterstitial(done.Make()));
    EXPECT_TRUE(PrimaryAdNetwork::bShowPrimaryIng);

    // The two checks bracket the closing at one second: nothing at 0.95, one run by 1.05.
    rig.Seconds(0.95);
    EXPECT_EQ(done.Runs(0), 0);
    rig.Seconds(0.1);
    EXPECT_EQ(done.Runs(0), 1);
    EXPECT_EQ(log.Count("HandleOnAdOpened +OnEventTrg"), 1);
    EXPECT_FALSE(PrimaryAdNetwork::bShowPrimaryIng);

    // Goes on to about 3 seconds in all, long enough for a time-out that still held the step to
    // run it again.
    rig.Seconds(2);
    EXPECT_EQ(done.Runs(0), 1);
    EXPECT_EQ(log.Count("CheckTimeOut OnEventTrg"), 0);
}

// A second show replaces OnEventTrg; the first step, still owed, runs as it is replaced.
TEST_F(PrimaryAdNetworkTest, TwoShowsInQuickSuccessionRunBothStepsEachOnce) {
    *rig.primaryScript = DesktopAdScript::Ready();
    // Keeps the first ad open past the second show, which comes after six frames, so its step is
    // still owed then.
    rig.primaryScript->interstitial.closeAfter = 1.5f;
    PrimaryAdNetwork& primary = Spawn();
    Continuations done;
    // Starts at -1 to tell an ad that never opened from one that opened before the step had run,
    // which gives 0.
    int firstRunsWhenSecondAdShows = -1;
    EXPECT_TRUE(primary.showPrimaryInterstitial(done.Make()));
    rig.Frames(6);
    // Slot 2 exists by now because showing slot 1 created it.
    PrimaryAdNetwork::interstitial2->OnAdOpening.Add([&] { firstRunsWhenSecondAdShows = done.Runs(0); }).Release();
    EXPECT_TRUE(primary.showPrimaryInterstitial(done.Make()));

    EXPECT_EQ(firstRunsWhenSecondAdShows, 1) << "the owed step runs before the next ad is up";
    EXPECT_EQ(done.Runs(1), 0);
    rig.Seconds(3);
    EXPECT_EQ(done.Runs(0), 1);
    EXPECT_EQ(done.Runs(1), 1);
}

TEST_F(PrimaryAdNetworkTest, OwedStepThatAsksForAnotherAdStillRunsEveryStepOnce) {
    *rig.primaryScript = DesktopAdScript::Ready();
    // With no closing time, a step can run only through replacement or the time-out.
    rig.primaryScript->interstitial.closeAfter.reset();
    PrimaryAdNetwork& primary = Spawn();
    Continuations done;
    Action inner = done.Make();
    Action outer = done.Make();
    // The owed step itself asks for a show while it is being replaced. Counter 0 is the inner
    // step, 1 the outer and 2 the step of the second call; losing or repeating one in this nesting
    // would change its count.
    EXPECT_TRUE(primary.showPrimaryInterstitial([&] {
        outer();
        primary.showPrimaryInterstitial(inner);
    }));
    EXPECT_TRUE(primary.showPrimaryInterstitial(done.Make()));
    rig.Seconds(2.3);
    EXPECT_EQ(done.Runs(0), 1);
    EXPECT_EQ(done.Runs(1), 1);
    EXPECT_EQ(done.Runs(2), 1);
}

TEST_F(PrimaryAdNetworkTest, BannerShowsOnceMadeAndHidesOnRequest) {
    *rig.primaryScript = DesktopAdScript::Ready();
    PrimaryAdNetwork& primary = Spawn();
    // Hiding before a banner exists is allowed and creates none.
    primary.hidePrimaryBanner();
    EXPECT_EQ(PrimaryAdNetwork::_bannerView, nullptr);

    primary.showBanner();
    ASSERT_NE(PrimaryAdNetwork::_bannerView, nullptr);
    EXPECT_TRUE(PrimaryAdNetwork::_bannerView->IsVisible());
    primary.hidePrimaryBanner();
    EXPECT_FALSE(PrimaryAdNetwork::_bannerView->IsVisible());
    // Brings back the banner that was hidden.
    primary.displayPrimaryBanner();
    EXPECT_TRUE(PrimaryAdNetwork::_bannerView->IsVisible());
}

}  // namespace
}  // namespace tf::testing
