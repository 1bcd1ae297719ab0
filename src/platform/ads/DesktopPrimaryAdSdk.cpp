/*
 * Plays the primary SDK's interstitial, rewarded video and banner according to a shared script. A
 * load checks the unit id, enters the loading state and goes through SimulateLoad, whose outcome
 * sets the new state and raises the matching event. Show needs a finished load; it raises the
 * opening event, puts the ad on the display and raises the closed event when the ad goes away.
 * State is changed before events are raised, so a handler that queries or calls the ad again sees
 * the new state.
 */
#include "platform/ads/DesktopPrimaryAdSdk.h"

#include "engine/core/Log.h"
#include "platform/ads/AdIdForms.h"
#include "platform/ads/DesktopAdTiming.h"

namespace tf::ads {

namespace {
constexpr const char* kNetwork = "primary";
const std::string kInvalidUnit = "Invalid ad unit id";
const std::string kNoFill = "No fill";
}  // namespace

DesktopInterstitialAd::DesktopInterstitialAd(std::string unitId, std::shared_ptr<DesktopAdScript> script)
    : unitId_(std::move(unitId)), script_(std::move(script)) {}

void DesktopInterstitialAd::LoadAd() {
    // A load under way or an unused ad makes this a silent no-op. After Shown a new load is
    // accepted, so the same object can be used again.
    if (state_ == State::Loading || state_ == State::Loaded) return;
    if (!IsPrimaryUnitId(unitId_)) {
        state_ = State::Idle;
        // A malformed id is reported inside the call, without asking the script.
        OnAdFailedToLoad.Invoke(kInvalidUnit);
        return;
    }
    // Set before SimulateLoad, which may call FinishLoad before it returns; set afterwards, it
    // would overwrite the result.
    state_ = State::Loading;
    SimulateLoad(*script_, AdFormat::Interstitial, *this, [this](bool ok) { FinishLoad(ok); });
}

void DesktopInterstitialAd::FinishLoad(bool succeeded) {
    state_ = succeeded ? State::Loaded : State::Idle;
    if (succeeded)
        OnAdLoaded.Invoke();
    else
        OnAdFailedToLoad.Invoke(kNoFill);
}

void DesktopInterstitialAd::Show() {
    if (state_ != State::Loaded) {
        engine::Log::Warning("primary ads: an interstitial was shown before it loaded");
        return;
    }
    // One load pays for one show: a second Show ends in the warning above until LoadAd has
    // succeeded again. Closing the ad leaves the state at Shown.
    state_ = State::Shown;
    OnAdOpening.Invoke();
    ShowFullScreen(*script_, kNetwork, AdFormat::Interstitial, *this, [this] { OnAdClosed.Invoke(); });
}

void DesktopRewardBasedVideoAd::LoadAd(const std::string& unitId) {
    if (state_ != State::Idle) return;
    if (!IsPrimaryUnitId(unitId)) {
        OnAdFailedToLoad.Invoke(kInvalidUnit);
        return;
    }
    state_ = State::Loading;
    SimulateLoad(*script_, AdFormat::RewardedVideo, *this, [this](bool ok) { FinishLoad(ok); });
}

void DesktopRewardBasedVideoAd::FinishLoad(bool succeeded) {
    state_ = succeeded ? State::Loaded : State::Idle;
    if (succeeded)
        OnAdLoaded.Invoke();
    else
        OnAdFailedToLoad.Invoke(kNoFill);
}

void DesktopRewardBasedVideoAd::Show() {
    if (state_ != State::Loaded) {
        engine::Log::Warning("primary ads: the rewarded video was shown before it loaded");
        return;
    }
    // Idle from here on, so the next video can be requested while this one is still up.
    state_ = State::Idle;
    // Decided once and carried into the close callback, because a flaky script would give another
    // answer if asked again.
    const VideoEnd end = script_->HowVideoEnds(AdFormat::RewardedVideo);
    if (end == VideoEnd::Failed) {
        // It never comes up; the viewer is back at once, unrewarded.
        NotifyLater(*this, [this] { OnAdClosed.Invoke(); });
        return;
    }
    OnAdOpening.Invoke();
    ShowFullScreen(*script_, kNetwork, AdFormat::RewardedVideo, *this, [this, end] {
        // The reward comes before the closed event, so a close handler can already tell whether
        // one was earned. A skipped video raises only the closed event.
        if (end == VideoEnd::Completed) OnAdRewarded.Invoke(Reward{"coins", 1});
        OnAdClosed.Invoke();
    });
}

DesktopBannerView::DesktopBannerView(std::string unitId, AdPosition position, std::shared_ptr<DesktopAdScript> script)
    : unitId_(std::move(unitId)), position_(position), script_(std::move(script)) {}

void DesktopBannerView::LoadAd() {
    // A loaded banner stays loaded, so LoadAd has an effect only before the first success,
    // including after a failure.
    if (loading_ || loaded_) return;
    if (!IsPrimaryUnitId(unitId_)) {
        OnAdFailedToLoad.Invoke(kInvalidUnit);
        return;
    }
    // Set first because the callback below may run inside SimulateLoad and clear it again.
    loading_ = true;
    // Banners follow the script's interstitial behaviour.
    SimulateLoad(*script_, AdFormat::Interstitial, *this, [this](bool ok) {
        loading_ = false;
        loaded_ = ok;
        if (ok)
            OnAdLoaded.Invoke();
        else
            OnAdFailedToLoad.Invoke(kNoFill);
    });
}

// The video is built from the member script_, as the parameter has been moved from by then.
DesktopPrimaryAdSdk::DesktopPrimaryAdSdk(std::shared_ptr<DesktopAdScript> script)
    : script_(std::move(script)), rewardBasedVideo_(script_) {}

std::unique_ptr<InterstitialAd> DesktopPrimaryAdSdk::MakeInterstitial(const std::string& unitId) {
    return std::make_unique<DesktopInterstitialAd>(unitId, script_);
}

// The size is ignored; only the unit id and the position reach the simulated banner.
std::unique_ptr<BannerView> DesktopPrimaryAdSdk::MakeBanner(const std::string& unitId, AdSize, AdPosition position) {
    return std::make_unique<DesktopBannerView>(unitId, position, script_);
}

}  // namespace tf::ads
