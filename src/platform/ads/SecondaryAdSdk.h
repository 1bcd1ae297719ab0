/*
 * Defines an abstract ad SDK that callers drive through requests and hear back from through
 * events. Initialize, the cache calls and the show calls return nothing, so outcomes arrive by the
 * events of the matching ad kind, while the Has and Is queries answer at once. Before acting, an
 * implementation can ask its host through the should-display questions. Subscriptions returned by
 * the events and questions must be kept, because dropping one removes its handler.
 */
#pragma once

#include "platform/ads/SdkEvent.h"

#include <string>
#include <string_view>

namespace tf::ads {

// The secondary advertising SDK: interstitials, more-apps pages and rewarded videos, cached
// per location (placement) and announced through its notifications.

using Location = std::string;
// Being inline, this is one string shared by all files that include the header, not a copy in
// each.
inline const Location kDefaultLocation = "Default";

// What the SDK calls the primary network when it runs under that network's mediation.
inline constexpr std::string_view kPrimaryMediationTag = "Plexa";

// A new enumerator here or in ClickError also needs a case in its ToString, or it is reported as
// "Unknown".
enum class ImpressionError { Internal, NoAdFound, NotInitialized };
enum class ClickError { UriInvalid, UriUnrecognized, Internal };

std::string_view ToString(ImpressionError error);
std::string_view ToString(ClickError error);

// The event members cannot be copied, so neither can an SDK object; handlers stay tied to the one
// instance they were added to.
class SecondaryAdSdk {
public:
    virtual ~SecondaryAdSdk() = default;

    virtual void Initialize(const std::string& appId, const std::string& appSignature) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetAutoCacheAds(bool autoCache) = 0;
    virtual void SetMediation(std::string_view mediation, std::string_view libraryVersion) = 0;

    virtual bool HasInterstitial(const Location& location) const = 0;
    virtual void CacheInterstitial(const Location& location) = 0;
    virtual void ShowInterstitial(const Location& location) = 0;
    virtual bool HasRewardedVideo(const Location& location) const = 0;
    virtual void CacheRewardedVideo(const Location& location) = 0;
    virtual void ShowRewardedVideo(const Location& location) = 0;

    SdkEvent<bool> didInitialize;

    // The location is passed by reference, so a handler that needs it after the call must copy it.
    SdkEvent<const Location&, ImpressionError> didFailToLoadInterstitial;
    SdkEvent<const Location&> didDismissInterstitial;
    SdkEvent<const Location&> didCloseInterstitial;
    SdkEvent<const Location&> didClickInterstitial;
    SdkEvent<const Location&> didCacheInterstitial;
    // Holds one answerer: setting another replaces it, and the replaced subscription then no
    // longer clears anything when it goes.
    SdkQuestion<const Location&> shouldDisplayInterstitial;
    SdkEvent<const Location&> didDisplayInterstitial;

    SdkEvent<const Location&, ImpressionError> didFailToLoadMoreApps;
    SdkEvent<const Location&> didDismissMoreApps;
    SdkEvent<const Location&> didCloseMoreApps;
    SdkEvent<const Location&> didClickMoreApps;
    SdkEvent<const Location&> didCacheMoreApps;
    SdkQuestion<const Location&> shouldDisplayMoreApps;
    SdkEvent<const Location&> didDisplayMoreApps;

    SdkEvent<const Location&, ImpressionError> didFailToLoadRewardedVideo;
    SdkEvent<const Location&> didDismissRewardedVideo;
    SdkEvent<const Location&> didCloseRewardedVideo;
    SdkEvent<const Location&> didClickRewardedVideo;
    SdkEvent<const Location&> didCacheRewardedVideo;
    SdkQuestion<const Location&> shouldDisplayRewardedVideo;
    SdkEvent<const Location&> didDisplayRewardedVideo;
    SdkEvent<const Location&, int> didCompleteRewardedVideo;  // the reward

    SdkEvent<const Location&, ClickError> didFailToRecordClick;
    SdkEvent<const Location&> didCacheInPlay;
    SdkEvent<const Location&, ImpressionError> didFailToLoadInPlay;
    SdkEvent<> didPauseClickForConfirmation;
    SdkEvent<const Location&> willDisplayVideo;
};

}  // namespace tf::ads
