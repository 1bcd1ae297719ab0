/*
 * Simulates the secondary SDK, which tracks ads by format and location instead of handing out ad
 * objects. Initialize has to succeed before Cache will start a load. A cached ad is used up by
 * showing it, and when it closes, or when a show fails, Recache asks for the next one if automatic
 * caching is on. Results are reported through the SDK's events, which may fire inside the call
 * that caused them.
 */
#include "platform/ads/DesktopSecondaryAdSdk.h"

#include "platform/ads/AdIdForms.h"
#include "platform/ads/DesktopAdTiming.h"

namespace tf::ads {

namespace {
constexpr const char* kNetwork = "secondary";
constexpr int kDesktopReward = 1;
}  // namespace

void DesktopSecondaryAdSdk::Initialize(const std::string& appId, const std::string& appSignature) {
    // Both ids must have the right form. The flag is overwritten on each call, so a later call
    // with a bad id turns the SDK off again.
    initialized_ = IsSecondaryAppId(appId) && IsSecondaryAppSignature(appSignature);
    didInitialize.Invoke(initialized_);
}

void DesktopSecondaryAdSdk::SetMediation(std::string_view mediation, std::string_view libraryVersion) {
    // Joined with one space: "Name" and "1.2" become "Name 1.2".
    mediation_ = std::string(mediation) + " " + std::string(libraryVersion);
}

DesktopSecondaryAdSdk::CacheState DesktopSecondaryAdSdk::StateOf(AdFormat format, const Location& location) const {
    // Uses find because operator[] would insert an entry and cannot be used in a const method. A
    // missing entry means the same as None.
    const auto it = cache_.find({format, location});
    return it == cache_.end() ? CacheState::None : it->second;
}

bool DesktopSecondaryAdSdk::HasInterstitial(const Location& location) const {
    return StateOf(AdFormat::Interstitial, location) == CacheState::Cached;
}

bool DesktopSecondaryAdSdk::HasRewardedVideo(const Location& location) const {
    return StateOf(AdFormat::RewardedVideo, location) == CacheState::Cached;
}

void DesktopSecondaryAdSdk::FailToLoad(AdFormat format, const Location& location, ImpressionError error) {
    if (format == AdFormat::Interstitial)
        didFailToLoadInterstitial.Invoke(location, error);
    else
        didFailToLoadRewardedVideo.Invoke(location, error);
}

void DesktopSecondaryAdSdk::Cache(AdFormat format, const Location& location) {
    if (!initialized_) {
        FailToLoad(format, location, ImpressionError::NotInitialized);
        return;
    }
    // A request for an ad that is loading or already cached is dropped without an event.
    if (StateOf(format, location) != CacheState::None) return;
    // Marked before SimulateLoad, since a load of zero seconds runs the callback before the call
    // returns.
    cache_[{format, location}] = CacheState::Caching;
    SimulateLoad(*script_, format, *this, [this, format, location](bool ok) {
        // A failure goes back to None, so a later request may try again; nothing here retries by
        // itself.
        cache_[{format, location}] = ok ? CacheState::Cached : CacheState::None;
        if (!ok)
            FailToLoad(format, location, ImpressionError::NoAdFound);
        else if (format == AdFormat::Interstitial)
            didCacheInterstitial.Invoke(location);
        else
            didCacheRewardedVideo.Invoke(location);
    });
}

void DesktopSecondaryAdSdk::Recache(AdFormat format, const Location& location) {
    if (autoCache_) Cache(format, location);
}

void DesktopSecondaryAdSdk::ShowInterstitial(const Location& location) {
    if (!HasInterstitial(location)) {
        // An ad that is still loading also counts as NoAdFound. The Recache after it then changes
        // nothing, because the state is Caching.
        FailToLoad(AdFormat::Interstitial, location,
                   initialized_ ? ImpressionError::NoAdFound : ImpressionError::NotInitialized);
        Recache(AdFormat::Interstitial, location);
        return;
    }
    // A refusal returns before the cache is touched, so the ad stays available for a later show.
    if (!shouldDisplayInterstitial.Ask(true, location)) return;
    // Used up before the display event, so a handler that caches this location starts a fresh
    // load. The Recache on closing then finds that load and leaves it alone.
    cache_[{AdFormat::Interstitial, location}] = CacheState::None;
    didDisplayInterstitial.Invoke(location);
    ShowFullScreen(*script_, kNetwork, AdFormat::Interstitial, *this, [this, location] {
        didCloseInterstitial.Invoke(location);
        didDismissInterstitial.Invoke(location);
        // Comes last, so close and dismiss handlers run before a replacement that loads at once is
        // announced.
        Recache(AdFormat::Interstitial, location);
    });
}

void DesktopSecondaryAdSdk::ShowRewardedVideo(const Location& location) {
    if (!HasRewardedVideo(location)) {
        FailToLoad(AdFormat::RewardedVideo, location,
                   initialized_ ? ImpressionError::NoAdFound : ImpressionError::NotInitialized);
        Recache(AdFormat::RewardedVideo, location);
        return;
    }
    if (!shouldDisplayRewardedVideo.Ask(true, location)) return;
    cache_[{AdFormat::RewardedVideo, location}] = CacheState::None;
    const VideoEnd end = script_->HowVideoEnds(AdFormat::RewardedVideo);
    // The cached ad is spent although nothing is displayed. The failure arrives at the end of the
    // frame as a load failure with the Internal error, and only then is a replacement requested.
    if (end == VideoEnd::Failed) {
        NotifyLater(*this, [this, location] {
            didFailToLoadRewardedVideo.Invoke(location, ImpressionError::Internal);
            Recache(AdFormat::RewardedVideo, location);
        });
        return;
    }
    willDisplayVideo.Invoke(location);
    didDisplayRewardedVideo.Invoke(location);
    ShowFullScreen(*script_, kNetwork, AdFormat::RewardedVideo, *this, [this, location, end] {
        // The reward precedes close and dismiss; a skipped video goes straight to those two.
        if (end == VideoEnd::Completed) didCompleteRewardedVideo.Invoke(location, kDesktopReward);
        didCloseRewardedVideo.Invoke(location);
        didDismissRewardedVideo.Invoke(location);
        Recache(AdFormat::RewardedVideo, location);
    });
}

}  // namespace tf::ads
