/*
 * Declares the simulated secondary SDK, one object that handles every location. Both formats go
 * through the same private caching path, and the public methods only choose the format. The cache
 * map is the shared state: Cache fills it, the Has methods read it and the Show methods spend it.
 * Being Trackable lets delayed loads and close callbacks be dropped once the SDK is destroyed.
 */
#pragma once

#include "engine/core/Handle.h"
#include "platform/ads/DesktopAdScript.h"
#include "platform/ads/SecondaryAdSdk.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace tf::ads {

// The secondary SDK simulated on the desktop, as its script says.
class DesktopSecondaryAdSdk final : public SecondaryAdSdk, public engine::Trackable {
public:
    // The script must not be null, as loading and showing dereference it.
    explicit DesktopSecondaryAdSdk(std::shared_ptr<DesktopAdScript> script) : script_(std::move(script)) {}

    void Initialize(const std::string& appId, const std::string& appSignature) override;
    bool IsInitialized() const override { return initialized_; }
    void SetAutoCacheAds(bool autoCache) override { autoCache_ = autoCache; }
    void SetMediation(std::string_view mediation, std::string_view libraryVersion) override;

    bool HasInterstitial(const Location& location) const override;
    void CacheInterstitial(const Location& location) override { Cache(AdFormat::Interstitial, location); }
    void ShowInterstitial(const Location& location) override;
    bool HasRewardedVideo(const Location& location) const override;
    void CacheRewardedVideo(const Location& location) override { Cache(AdFormat::RewardedVideo, location); }
    void ShowRewardedVideo(const Location& location) override;

    bool autoCache() const { return autoCache_; }
    // "<mediation> <version>" as declared, empty when it runs on its own.
    const std::string& mediation() const { return mediation_; }

private:
    // None covers an ad that was not requested, failed to load or was already shown.
    enum class CacheState { None, Caching, Cached };

    CacheState StateOf(AdFormat format, const Location& location) const;
    void Cache(AdFormat format, const Location& location);
    void FailToLoad(AdFormat format, const Location& location, ImpressionError error);
    void Recache(AdFormat format, const Location& location);

    std::shared_ptr<DesktopAdScript> script_;
    // Keyed by format and location together, so an interstitial and a rewarded video at one
    // location load and run out independently.
    std::map<std::pair<AdFormat, Location>, CacheState> cache_;
    bool initialized_ = false;
    // Read at each Recache, so switching it off stops later automatic requests but not a load
    // under way.
    bool autoCache_ = true;
    std::string mediation_;
};

}  // namespace tf::ads
