/*
 * Checks the desktop ad services, whose outcomes come from a DesktopAdScript: whether a load
 * succeeds, how long it takes, when a shown ad closes and how a video ends. Tests change the
 * scripts held by the rig, then load or show ads and step game time. A change made between calls
 * affects the next show or retry.
 */
#include "support/AdsRig.h"

#include "engine/core/Random.h"
#include "services/AdUnitIds.h"

#include <set>
#include <tuple>
#include <vector>

namespace tf::testing {
namespace {

using ads::AdFormat;
using ads::DesktopAdScript;
using ads::VideoEnd;

class DesktopAdSdkTest : public AdsTest {};

TEST_F(DesktopAdSdkTest, TheAdsSettingNamesAScript) {
    EXPECT_FALSE(DesktopAdScript::FromSetting("none")->LoadSucceeds(AdFormat::Interstitial));
    EXPECT_FALSE(DesktopAdScript::FromSetting("none")->LoadSucceeds(AdFormat::RewardedVideo));
    auto ready = DesktopAdScript::FromSetting("ready");
    EXPECT_TRUE(ready->LoadSucceeds(AdFormat::RewardedVideo));
    EXPECT_EQ(ready->LoadSeconds(AdFormat::Interstitial), 0.0f);
    EXPECT_EQ(ready->HowVideoEnds(AdFormat::RewardedVideo), VideoEnd::Completed);
    EXPECT_TRUE(DesktopAdScript::FromSetting("flaky")->flaky);
    // An unknown name yields no script rather than a default one.
    EXPECT_FALSE(DesktopAdScript::FromSetting("sometimes"));
}

TEST_F(DesktopAdSdkTest, FlakyScriptDrawsEveryOutcomeFromTheSeededRandomSource) {
    auto draw = [] {
        DesktopAdScript flaky = DesktopAdScript::Flaky();
        std::vector<std::tuple<bool, float, float, int>> outcomes;
        // A missing close time is stored as -1, so the loop further down can count it as an ad
        // that does not close by itself.
        for (int i = 0; i < 200; ++i)
            outcomes.emplace_back(flaky.LoadSucceeds(AdFormat::Interstitial), flaky.LoadSeconds(AdFormat::Interstitial),
                                  flaky.CloseAfter(AdFormat::Interstitial).value_or(-1.0f),
                                  static_cast<int>(flaky.HowVideoEnds(AdFormat::RewardedVideo)));
        return outcomes;
    };
    engine::Random::InitState(42);
    const auto first = draw();
    engine::Random::InitState(42);
    EXPECT_EQ(draw(), first);

    // A set keeps distinct values, so size 2 means both answers turned up in the 200 rounds, and
    // size 3 means three different video endings did.
    std::set<bool> loads;
    std::set<bool> atOnce, neverCloses;
    std::set<int> ends;
    for (const auto& [loaded, seconds, closeAfter, end] : first) {
        loads.insert(loaded);
        atOnce.insert(seconds == 0.0f);
        neverCloses.insert(closeAfter < 0);
        ends.insert(end);
    }
    EXPECT_EQ(loads.size(), 2u);
    EXPECT_EQ(atOnce.size(), 2u);
    EXPECT_EQ(neverCloses.size(), 2u);
    EXPECT_EQ(ends.size(), 3u);
}

TEST_F(DesktopAdSdkTest, LoadsTakeGameTimeAndWaitWhileTheGameIsPaused) {
    rig.primaryScript->interstitial = {true, 1.0f};
    auto ad = rig.primarySdk->MakeInterstitial(AdUnitIds::primaryFullId);
    int loaded = 0;
    ad->OnAdLoaded.Add([&] { ++loaded; }).Release();
    ad->LoadAd();

    // At time scale 0 the 120 frames add nothing to the one-second load; afterwards 0.95 s is too
    // short and 1.05 s is enough.
    rig.world->clock().timeScale = 0;
    rig.Frames(120);
    EXPECT_FALSE(ad->IsLoaded());
    rig.world->clock().timeScale = 1;
    rig.Seconds(0.95);
    EXPECT_FALSE(ad->IsLoaded());
    rig.Seconds(0.1);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(loaded, 1);
}

TEST_F(DesktopAdSdkTest, ShownAdsCloseAtTheirTimeOrWhenClosedByHand) {
    *rig.primaryScript = DesktopAdScript::Ready();
    rig.primaryScript->interstitial.closeAfter = 0.5f;
    auto timed = rig.primarySdk->MakeInterstitial(AdUnitIds::primaryFullId);
    auto kept = rig.primarySdk->MakeInterstitial(AdUnitIds::primaryFullId);
    int timedClosed = 0, keptClosed = 0;
    timed->OnAdClosed.Add([&] { ++timedClosed; }).Release();
    kept->OnAdClosed.Add([&] { ++keptClosed; }).Release();
    timed->LoadAd();
    kept->LoadAd();

    timed->Show();
    ASSERT_TRUE(rig.display().IsShowing());
    EXPECT_NEAR(*rig.display().Front()->closesAt, rig.Now() + 0.5, 1e-6);
    // The close time is taken when an ad is shown: this one was loaded while the script said 0.5
    // s, yet it gets none. The timed ad keeps its own and closes from behind it within 0.55 s.
    rig.primaryScript->interstitial.closeAfter.reset();
    kept->Show();
    EXPECT_EQ(rig.display().Count(), 2u);
    EXPECT_FALSE(rig.display().Front()->closesAt);

    rig.Seconds(0.55);
    EXPECT_EQ(timedClosed, 1);
    EXPECT_EQ(rig.display().Count(), 1u);
    rig.Seconds(10);
    EXPECT_EQ(keptClosed, 0);
    // CloseFront() runs the closed handler before it returns, and its result tells whether there
    // was an ad to close.
    EXPECT_TRUE(rig.display().CloseFront());
    EXPECT_EQ(keptClosed, 1);
    EXPECT_FALSE(rig.display().IsShowing());
    EXPECT_FALSE(rig.display().CloseFront());
}

TEST_F(DesktopAdSdkTest, MalformedIdsLoadNothing) {
    *rig.primaryScript = DesktopAdScript::Ready();
    // The script is ready to deliver, so the single error comes from the id itself, and it arrives
    // without a frame being stepped.
    auto ad = rig.primarySdk->MakeInterstitial("not-an-ad-unit");
    std::vector<std::string> errors;
    ad->OnAdFailedToLoad.Add([&](const std::string& e) { errors.push_back(e); }).Release();
    ad->LoadAd();
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_EQ(errors, std::vector<std::string>{"Invalid ad unit id"});

    rig.videoSdk->Initialize("12345", true);
    EXPECT_FALSE(rig.videoSdk->IsInitialized());
    rig.secondarySdk->Initialize("xyz", AdUnitIds::secondaryAppSign);
    EXPECT_FALSE(rig.secondarySdk->IsInitialized());
}

TEST_F(DesktopAdSdkTest, VideoServiceRetriesAFailedPlacementByItself) {
    rig.videoSdk->Initialize(AdUnitIds::videoGameId, true);
    EXPECT_FALSE(rig.videoSdk->IsReady("video"));
    *rig.videoScript = DesktopAdScript::Ready();
    // The script is ready now, but nothing calls Initialize() again: the service retries after
    // kRetrySeconds, so 0.1 s before that it has no ad and 0.1 s after it both placements are
    // ready.
    rig.Seconds(ads::DesktopVideoAdService::kRetrySeconds - 0.1);
    EXPECT_FALSE(rig.videoSdk->IsReady("video"));
    rig.Seconds(0.2);
    EXPECT_TRUE(rig.videoSdk->IsReady("video"));
    EXPECT_TRUE(rig.videoSdk->IsReady("rewardedVideo"));
    EXPECT_FALSE(rig.videoSdk->IsReady("elsewhere"));
}

}  // namespace
}  // namespace tf::testing
