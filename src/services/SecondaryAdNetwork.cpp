/*
 * Connects the game to the secondary ad SDK. OnEnable subscribes to its notifications and
 * questions and keeps the subscriptions in handlers_, which OnDisable empties. Start initializes
 * the SDK and asks for a first interstitial and rewarded video, and showSecondary and
 * loadSecondary keep the interstitial stocked. Most handlers just log; a completed rewarded video
 * also pays the player and requests the next one.
 */
#include "services/SecondaryAdNetwork.h"

#include "engine/core/Log.h"
#include "platform/ads/AdSdks.h"
#include "services/AdUnitIds.h"
#include "services/RewardedVideoReward.h"

namespace tf {

using ads::ImpressionError;
using ads::kDefaultLocation;
using ads::Location;
using engine::Log;

engine::Handle<SecondaryAdNetwork> SecondaryAdNetwork::secondaryAds;

namespace {

constexpr const char* kMediationVersion = "1.0";

// The returned handler keeps the pointer, not a copy of the text, so name must outlive the
// subscription, as the string literals passed here do.
auto At(const char* name) {
    return [name](const Location& location) { Log::Infof("secondary ads: {} at {}", name, location); };
}

auto AtWithError(const char* name) {
    return [name](const Location& location, ImpressionError error) {
        Log::Infof("secondary ads: {} at {}: {}", name, location, ads::ToString(error));
    };
}

}  // namespace

ads::SecondaryAdSdk& SecondaryAdNetwork::Sdk() {
    if (!sdk_) sdk_ = ads::AdSdks::Secondary();
    return *sdk_;
}

// Defined in this source file, so the template can be used only here. The event's argument types
// are deduced from the event, and the handler must accept them.
template <typename... A, typename F>
void SecondaryAdNetwork::Listen(ads::SdkEvent<A...>& event, F handler) {
    handlers_.push_back(event.Add(std::move(handler)));
}

// Registers a yes-or-no reply. The flag is read when the SDK asks, not when the reply is
// registered, so changing showInterstitial, for example, counts from the next question on. The
// handler holds a plain this, which relies on handlers_ not outliving the component.
template <typename F>
void SecondaryAdNetwork::Answer(ads::SdkQuestion<const Location&>& question, const char* name, F flag) {
    handlers_.push_back(question.Set([this, name, flag](const Location& location) {
        const bool yes = flag(*this);
        Log::Infof("secondary ads: {} at {}: {}", name, location, yes ? "True" : "False");
        return yes;
    }));
}

void SecondaryAdNetwork::OnEnable() {
    auto& sdk = Sdk();
    Listen(sdk.didInitialize, [](bool ok) { Log::Infof("secondary ads: didInitialize: {}", ok ? "True" : "False"); });

    Listen(sdk.didFailToLoadInterstitial, AtWithError("didFailToLoadInterstitial"));
    Listen(sdk.didDismissInterstitial, At("didDismissInterstitial"));
    Listen(sdk.didCloseInterstitial, At("didCloseInterstitial"));
    Listen(sdk.didClickInterstitial, At("didClickInterstitial"));
    Listen(sdk.didCacheInterstitial, At("didCacheInterstitial"));
    Answer(sdk.shouldDisplayInterstitial, "shouldDisplayInterstitial",
           [](const SecondaryAdNetwork& s) { return s.showInterstitial; });
    Listen(sdk.didDisplayInterstitial, At("didDisplayInterstitial"));

    Listen(sdk.didFailToLoadMoreApps, AtWithError("didFailToLoadMoreApps"));
    Listen(sdk.didDismissMoreApps, At("didDismissMoreApps"));
    Listen(sdk.didCloseMoreApps, At("didCloseMoreApps"));
    Listen(sdk.didClickMoreApps, At("didClickMoreApps"));
    Listen(sdk.didCacheMoreApps, At("didCacheMoreApps"));
    Answer(sdk.shouldDisplayMoreApps, "shouldDisplayMoreApps",
           [](const SecondaryAdNetwork& s) { return s.showMoreApps; });
    Listen(sdk.didDisplayMoreApps, At("didDisplayMoreApps"));

    Listen(sdk.didFailToLoadRewardedVideo, AtWithError("didFailToLoadRewardedVideo"));
    Listen(sdk.didDismissRewardedVideo, At("didDismissRewardedVideo"));
    Listen(sdk.didCloseRewardedVideo, At("didCloseRewardedVideo"));
    Listen(sdk.didClickRewardedVideo, At("didClickRewardedVideo"));
    Listen(sdk.didCacheRewardedVideo, At("didCacheRewardedVideo"));
    Answer(sdk.shouldDisplayRewardedVideo, "shouldDisplayRewardedVideo",
           [](const SecondaryAdNetwork& s) { return s.showRewardedVideo; });
    Listen(sdk.didDisplayRewardedVideo, At("didDisplayRewardedVideo"));
    // The video's completion earns the reward; its close and dismissal are merely logged.
    Listen(sdk.didCompleteRewardedVideo,
           [this](const Location& location, int reward) { didCompleteRewardedVideo(location, reward); });

    Listen(sdk.didFailToRecordClick, [](const Location& location, ads::ClickError error) {
        Log::Infof("secondary ads: didFailToRecordClick at {}: {}", location, ads::ToString(error));
    });
    Listen(sdk.didCacheInPlay, At("didCacheInPlay"));
    Listen(sdk.didFailToLoadInPlay, AtWithError("didFailToLoadInPlay"));
    Listen(sdk.didPauseClickForConfirmation, [] { Log::Info("secondary ads: didPauseClickForConfirmation"); });
    Listen(sdk.willDisplayVideo, At("willDisplayVideo"));
}

// Without this, enabling the component again would add a second set of handlers, and one completed
// video would pay 5000 coins twice.
void SecondaryAdNetwork::OnDisable() { handlers_.clear(); }

void SecondaryAdNetwork::Start() {
    // The first live instance keeps the handle; a later one still goes through the set-up below.
    if (!secondaryAds) secondaryAds = this;
    auto& sdk = Sdk();
    sdk.Initialize(AdUnitIds::secondaryAppId, AdUnitIds::secondaryAppSign);
    // This class passes autocache on only here, so a change after Start does not reach the SDK.
    sdk.SetAutoCacheAds(autocache);
    sdk.SetMediation(ads::kPrimaryMediationTag, kMediationVersion);
    Log::Infof("Is Initialized: {}", sdk.IsInitialized() ? "True" : "False");
    sdk.CacheInterstitial(kDefaultLocation);
    sdk.CacheRewardedVideo(kDefaultLocation);
}

bool SecondaryAdNetwork::showSecondary() {
    auto& sdk = Sdk();
    // Taken before the show and the new request, so the result tells whether this call had an ad
    // to show. True does not prove that it appeared, since shouldDisplayInterstitial can still
    // answer no.
    const bool cached = sdk.HasInterstitial(kDefaultLocation);
    if (cached) sdk.ShowInterstitial(kDefaultLocation);
    sdk.CacheInterstitial(kDefaultLocation);
    return cached;
}

void SecondaryAdNetwork::loadSecondary() {
    auto& sdk = Sdk();
    // Repeated calls are cheap once an ad is cached, as they then make no request.
    if (!sdk.HasInterstitial(kDefaultLocation)) sdk.CacheInterstitial(kDefaultLocation);
}

// The SDK's reward figure goes to the log alone: whether it reports 1 or 100, the player gets the
// fixed 5000 coins. The next video is requested at the default location, whatever location this
// one had.
void SecondaryAdNetwork::didCompleteRewardedVideo(const Location& location, int reward) {
    Log::Infof("secondary ads: didCompleteRewardedVideo at {}: reward {}", location, reward);
    PayRewardedVideo();
    Sdk().CacheRewardedVideo(kDefaultLocation);
}

}  // namespace tf
