/*
 * Chooses an advertising network for each request and falls back to the others when the first has
 * nothing to show. The small helpers hide whether a network object is live, so the methods deal
 * only with shown or not shown. A continuation is either passed to the primary network or run here
 * after another network has shown, and each path must do just one of these. Each outside request
 * stamps preTime, which the focus handler uses to avoid showing an ad right after another.
 */
#include "services/Ads.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "platform/ads/AdSdks.h"
#include "services/AdUnitIds.h"
#include "services/PrimaryAdNetwork.h"
#include "services/SecondaryAdNetwork.h"
#include "services/VideoAdNetwork.h"

namespace tf {

engine::Handle<Ads> Ads::ads;
int Ads::showAdsCount = 0;

namespace {

// An empty std::function throws when called, and the focus path passes an empty one, hence the
// test.
void Run(const Action& action) {
    if (action) action();
}

// The primary network takes charge of the continuation; while it is not live there is no ad
// to wait for, so the continuation runs at once.
bool PrimaryInterstitialShows(Action action) {
    if (auto* primary = PrimaryAdNetwork::primaryAds.Get()) return primary->showPrimaryInterstitial(std::move(action));
    Run(action);
    return false;
}

void LoadPrimary() {
    if (auto* primary = PrimaryAdNetwork::primaryAds.Get()) primary->loadPrimary();
}

// False covers both a network that isn't live and one with nothing to show, so callers can chain
// to the next network without asking which.
bool PrimaryRewardShows() {
    auto* primary = PrimaryAdNetwork::primaryAds.Get();
    return primary && primary->ShowPrimaryRewardVideo();
}

bool SecondaryShows() {
    auto* secondary = SecondaryAdNetwork::secondaryAds.Get();
    return secondary && secondary->showSecondary();
}

void LoadSecondary() {
    if (auto* secondary = SecondaryAdNetwork::secondaryAds.Get()) secondary->loadSecondary();
}

bool VideoShows() {
    auto* video = VideoAdNetwork::videoAds.Get();
    return video && video->ShowAds();
}

bool VideoRewardShows() {
    auto* video = VideoAdNetwork::videoAds.Get();
    return video && video->ShowRewordAds();
}

}  // namespace

// The identifiers are read here, before Start publishes this object through the static handle.
void Ads::Awake() { AdUnitIds::LoadOnce(); }

void Ads::Start() { ads = this; }

void Ads::OnApplicationFocus(bool focus) {
    // The handle is empty until Start has run, so an early focus event shows nothing.
    if (focus && ads) ads->showAllAdsFromFocus();
}

void Ads::OnApplicationPause(bool paused) {
    if (!paused && ads) ads->showAllAdsFromFocus();
}

// The counter is zero only for the first request, which forces the primary branch; later requests
// go by the random draw. The two branches differ in who runs the continuation:
// showPrimaryInterstitial takes it over, while showSecondary leaves it to this method when it
// returns true.
void Ads::showAllAds(Action action) {
    preTime = engine::Time::time();
    int r = engine::Random::Range(0, 2);
    if (showAdsCount == 0) r = 1;
    if (r == 1) {
        showPrimaryInterstitial(std::move(action));
    } else if (showSecondary(action)) {
        Run(action);
    }
    ++showAdsCount;
}

// The continuation is settled by the first call whatever it returns, so the fallbacks must not run
// it again. When the primary shows, the secondary is loaded for a later request.
bool Ads::showPrimaryInterstitial(Action action) {
    if (PrimaryInterstitialShows(std::move(action))) {
        LoadSecondary();
    } else if (!SecondaryShows()) {
        VideoShows();
    }
    return false;
}

// True means that the secondary showed and the caller still has to run the continuation. False
// means that it has gone to the primary helper, and running it again would repeat the step.
bool Ads::showSecondary(Action action) {
    if (SecondaryShows()) {
        LoadPrimary();
        return true;
    }
    if (!PrimaryInterstitialShows(std::move(action))) VideoShows();
    return false;
}

// Tries secondary, then video, then primary. Unlike showSecondary, it runs the continuation itself
// in the first two cases, so the caller has nothing left to run whichever value comes back.
bool Ads::showSecondary2(Action action) {
    preTime = engine::Time::time();
    if (SecondaryShows()) {
        LoadPrimary();
        Run(action);
        return true;
    }
    if (VideoShows()) {
        Run(action);
        return true;
    }
    PrimaryInterstitialShows(std::move(action));
    return false;
}

// Tries video first, then secondary, and hands the continuation to the primary only when neither
// shows.
bool Ads::showVideoAds(Action action) {
    preTime = engine::Time::time();
    if (VideoShows()) {
        LoadPrimary();
        Run(action);
        return true;
    }
    if (SecondaryShows()) {
        Run(action);
        return true;
    }
    PrimaryInterstitialShows(std::move(action));
    return false;
}

bool Ads::showPrimaryInterstitialOnly(Action action) {
    preTime = engine::Time::time();
    return PrimaryInterstitialShows(std::move(action));
}

bool Ads::ShowRewordAds() {
    preTime = engine::Time::time();
    // The draw only decides which network is asked first. The or asks the second one only if the
    // first shows nothing, so at most one video is shown.
    if (engine::Random::Range(0, 2) == 1) return PrimaryRewardShows() || VideoRewardShows();
    return VideoRewardShows() || PrimaryRewardShows();
}

bool Ads::ShowRewordAdsSecondary() {
    preTime = engine::Time::time();
    const auto secondary = tf::ads::AdSdks::Secondary();
    if (secondary->HasRewardedVideo(tf::ads::kDefaultLocation)) {
        secondary->ShowRewardedVideo(tf::ads::kDefaultLocation);
        return true;
    }
    return VideoRewardShows() || PrimaryRewardShows();
}

void Ads::displayBanner() {
    if (auto* primary = PrimaryAdNetwork::primaryAds.Get()) primary->displayPrimaryBanner();
}

void Ads::hideBanner() {
    if (auto* primary = PrimaryAdNetwork::primaryAds.Get()) primary->hidePrimaryBanner();
}

void Ads::showAllAdsFromFocus() {
    const float now = engine::Time::time();
    // Focus and resume can both arrive for one return to the game; the first stamps preTime and
    // the second stops here. With a request at 10.0, a return at 11.5 is ignored and one at 12.0
    // is served.
    if (now - preTime < kFocusInterval) return;
    preTime = now;
    showAllAds(nullptr);
    // The focus ad has no continuation to wait for. A continuation still owed to an earlier
    // request (the secondary network covered this one) stays owed: its close or time-out runs it.
    auto* primary = PrimaryAdNetwork::primaryAds.Get();
    if (!primary || !primary->OnEventTrg) PrimaryAdNetwork::bShowPrimaryIng = false;
}

}  // namespace tf
