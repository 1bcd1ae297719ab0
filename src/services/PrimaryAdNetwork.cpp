/*
 * Loads and shows interstitials, a rewarded video and a banner, and hands control back to the
 * caller after an interstitial. A show request puts the caller's action in OnEventTrg and raises
 * bShowPrimaryIng; the ad's close, the time-out or the next request lowers the flag and then runs
 * the action. Start has to come first, since it takes the ad ids and fills slot 1. Slots, banner
 * and flag are static, while the pending action belongs to the instance.
 */
#include "services/PrimaryAdNetwork.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/ads/AdSdks.h"
#include "services/AdUnitIds.h"
#include "services/RewardedVideoReward.h"

#include <utility>

namespace tf {

using engine::Log;

engine::Handle<PrimaryAdNetwork> PrimaryAdNetwork::primaryAds;
std::string PrimaryAdNetwork::BANNERID;
std::string PrimaryAdNetwork::INTERSID;
std::unique_ptr<ads::InterstitialAd> PrimaryAdNetwork::interstitial;
std::unique_ptr<ads::InterstitialAd> PrimaryAdNetwork::interstitial2;
std::unique_ptr<ads::InterstitialAd> PrimaryAdNetwork::interstitial0;
std::unique_ptr<ads::BannerView> PrimaryAdNetwork::_bannerView;
bool PrimaryAdNetwork::bShowPrimaryIng = false;

namespace {
bool Loaded(const std::unique_ptr<ads::InterstitialAd>& slot) { return slot && slot->IsLoaded(); }
}  // namespace

void PrimaryAdNetwork::TakeIdsOnce() {
    static bool taken = false;
    if (std::exchange(taken, true)) return;
    BANNERID = AdUnitIds::primaryBannerId;
    INTERSID = AdUnitIds::primaryFullId;
}

ads::PrimaryAdSdk& PrimaryAdNetwork::Sdk() {
    if (!sdk_) sdk_ = ads::AdSdks::Primary();
    return *sdk_;
}

void PrimaryAdNetwork::Start() {
    TakeIdsOnce();
    primaryAds = this;
    // MakeInterstitial reads INTERSID, so the ids must be in place before this load.
    loadPrimaryInterstitial();
    rewardBasedVideo = &Sdk().RewardBasedVideo();
    // The coins follow the reward notification, not the closing of the video, whatever the
    // handler's name says.
    rewarded_ =
        rewardBasedVideo->OnAdRewarded.Add([self = engine::Handle<PrimaryAdNetwork>(this)](const ads::Reward& r) {
            if (self) self->HandleRewardBasedVideoClosed(r);
        });
    rewardBasedVideo->LoadAd(AdUnitIds::primaryRewardId);
}

void PrimaryAdNetwork::OnDestroy() {
    // A copy that is no longer the registered one must not destroy the ads its successor uses.
    if (primaryAds.Get() != this) return;
    // The SDK objects go with the live network; nothing waits for their notifications now.
    interstitial.reset();
    interstitial2.reset();
    interstitial0.reset();
    _bannerView.reset();
    bShowPrimaryIng = false;
}

std::unique_ptr<ads::InterstitialAd> PrimaryAdNetwork::MakeInterstitial() {
    auto ad = Sdk().MakeInterstitial(INTERSID);
    // The handlers go on before LoadAd so that an early notification is not missed. It is the
    // close that reaches HandleOnAdOpened.
    ad->OnAdClosed
        .Add([self = engine::Handle<PrimaryAdNetwork>(this)] {
            if (self) self->HandleOnAdOpened();
        })
        .Release();
    ad->OnAdFailedToLoad
        .Add([](const std::string& error) { Log::Infof("primary ads: an interstitial failed to load: {}", error); })
        .Release();
    ad->LoadAd();
    return ad;
}

void PrimaryAdNetwork::loadPrimaryInterstitial() { interstitial = MakeInterstitial(); }
void PrimaryAdNetwork::loadPrimaryInterstitial2() { interstitial2 = MakeInterstitial(); }
void PrimaryAdNetwork::loadPrimaryInterstitial0() { interstitial0 = MakeInterstitial(); }

bool PrimaryAdNetwork::CheckInterstitialLoaded() const {
    return Loaded(interstitial) || Loaded(interstitial2) || Loaded(interstitial0);
}

void PrimaryAdNetwork::loadPrimary() {
    if (!CheckInterstitialLoaded()) loadPrimaryInterstitial();
}

void PrimaryAdNetwork::RunContinuation() {
    // OnEventTrg is emptied before the call, so a request nested in the action can store its own
    // continuation there without losing it.
    if (auto action = std::exchange(OnEventTrg, nullptr)) action();
}

void PrimaryAdNetwork::SettleOwedContinuation() {
    // A new request takes over OnEventTrg; the continuation still owed to the ad on screen runs
    // first so that it is never lost. It may itself make a request, hence the loop.
    while (bShowPrimaryIng) {
        // The flag goes down first, or a request nested in the action would try to settle this one
        // again.
        bShowPrimaryIng = false;
        RunContinuation();
    }
}

bool PrimaryAdNetwork::showPrimaryInterstitial(Action action) {
    SettleOwedContinuation();
    bool shown = true;
    if (Loaded(interstitial)) {
        interstitial->Show();
        // The refill goes to another slot, because assigning to the one just shown would destroy
        // the ad on screen.
        loadPrimaryInterstitial2();
    } else if (Loaded(interstitial2)) {
        interstitial2->Show();
        loadPrimaryInterstitial();
    } else if (Loaded(interstitial0)) {
        interstitial0->Show();
        loadPrimaryInterstitial();
    } else {
        loadPrimaryInterstitial0();
        shown = false;
    }
    bShowPrimaryIng = shown;
    OnEventTrg = std::move(action);
    if (shown) {
        // An older coroutine may still be asleep between two checks and would take the new ad's
        // flag for its own. Started at 10.0 s, it would end an ad shown at 11.5 s at about 12.0 s,
        // after 0.5 s instead of 2.
        StopCoroutine(timeOut_);
        timeOut_ = StartCoroutine(CheckTimeOut());
    } else {
        RunContinuation();
    }
    return shown;
}

bool PrimaryAdNetwork::showPrimaryInterstitialOnly(Action action) { return showPrimaryInterstitial(std::move(action)); }

// Polls every 0.2 s and fires at the first check 2 s or more after the show, even if no close was
// reported. A close in between lowers the flag and ends the loop at the next check.
engine::Routine PrimaryAdNetwork::CheckTimeOut() {
    const double start = engine::Time::timeAsDouble();
    while (bShowPrimaryIng) {
        if (engine::Time::timeAsDouble() - start >= kTimeOutSeconds) {
            bShowPrimaryIng = false;
            RunContinuation();
            Log::Info("CheckTimeOut OnEventTrg");
            co_return;
        }
        co_await engine::WaitSeconds(kTimeOutCheckSeconds);
    }
}

void PrimaryAdNetwork::HandleOnAdOpened() {
    // A close that comes after the time-out finds the flag down, so the action does not run twice.
    if (!bShowPrimaryIng || !OnEventTrg) return;
    bShowPrimaryIng = false;
    RunContinuation();
    Log::Info("HandleOnAdOpened +OnEventTrg");
}

bool PrimaryAdNetwork::ShowPrimaryRewardVideo() {
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
        Log::Info("primary ads: showing the rewarded video");
        rewardBasedVideo->Show();
        return true;
    }
    // With no video ready, this call only requests one for a later attempt.
    Sdk().RewardBasedVideo().LoadAd(AdUnitIds::primaryRewardId);
    return false;
}

void PrimaryAdNetwork::HandleRewardBasedVideoClosed(const ads::Reward&) {
    PayRewardedVideo();
    Sdk().RewardBasedVideo().LoadAd(AdUnitIds::primaryRewardId);
}

void PrimaryAdNetwork::showBanner() {
    _bannerView = Sdk().MakeBanner(BANNERID, ads::AdSize::Banner, ads::AdPosition::Bottom);
    _bannerView->OnAdFailedToLoad
        .Add([](const std::string& error) { Log::Infof("primary ads: the banner failed to load: {}", error); })
        .Release();
    _bannerView->LoadAd();
}

void PrimaryAdNetwork::displayPrimaryBanner() {
    if (_bannerView) _bannerView->Show();
}

void PrimaryAdNetwork::hidePrimaryBanner() {
    if (_bannerView) _bannerView->Hide();
}

// Replaces the pending action without running it. While no ad owes a continuation, the next show
// request overwrites the new one too.
void PrimaryAdNetwork::InitEvent(Action action) { OnEventTrg = std::move(action); }

}  // namespace tf
