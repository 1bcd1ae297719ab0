#pragma once

#include "platform/ads/SdkEvent.h"

#include <memory>
#include <string>

namespace tf::ads {

// The primary advertising SDK: interstitials, one rewarded video and banners.

// A full-screen ad of one unit: load it, show it once it is loaded; each object shows once.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    SdkEvent<> OnAdLoaded;
    SdkEvent<const std::string&> OnAdFailedToLoad;  // the SDK's error text
    SdkEvent<> OnAdOpening;
    SdkEvent<> OnAdClosed;
};

struct Reward {
    std::string type;
    double amount = 0;
};

// The SDK's single rewarded video; loaded again for each showing.
class RewardBasedVideoAd {
public:
    virtual ~RewardBasedVideoAd() = default;
    virtual void LoadAd(const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    SdkEvent<> OnAdLoaded;
    SdkEvent<const std::string&> OnAdFailedToLoad;
    SdkEvent<> OnAdOpening;
    SdkEvent<const Reward&> OnAdRewarded;  // the viewer watched to the end
    SdkEvent<> OnAdClosed;
};

enum class AdSize { Banner };
enum class AdPosition { Top, Bottom };

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Loaded and not hidden: what a renderer draws.
    virtual bool IsVisible() const = 0;

    SdkEvent<> OnAdLoaded;
    SdkEvent<const std::string&> OnAdFailedToLoad;
};

class PrimaryAdSdk {
public:
    virtual ~PrimaryAdSdk() = default;
    virtual std::unique_ptr<InterstitialAd> MakeInterstitial(const std::string& unitId) = 0;
    virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
    virtual std::unique_ptr<BannerView> MakeBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
};

}  // namespace tf::ads
