/*
 * Declares the ad objects that stand in for the primary SDK and the factory that makes them. All
 * of them share the factory's one script, so a change to it reaches ads that already exist.
 * Interstitials and banners belong to the caller, while the rewarded video is a single object
 * inside the factory. The ads are Trackable because their delayed callbacks capture this and must
 * not run after the ad is destroyed.
 */
#pragma once

#include "engine/core/Handle.h"
#include "platform/ads/DesktopAdScript.h"
#include "platform/ads/PrimaryAdSdk.h"

#include <memory>
#include <string>

namespace tf::ads {

// The primary SDK simulated on the desktop, as its script says.

class DesktopInterstitialAd final : public InterstitialAd, public engine::Trackable {
public:
    // The script must not be null: LoadAd and Show dereference it without a check.
    DesktopInterstitialAd(std::string unitId, std::shared_ptr<DesktopAdScript> script);
    void LoadAd() override;
    bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show() override;

private:
    // Runs Idle, Loading, Loaded, Shown; a failed load returns to Idle, and a new load may start
    // from Idle or Shown.
    enum class State { Idle, Loading, Loaded, Shown };
    void FinishLoad(bool succeeded);

    std::string unitId_;
    std::shared_ptr<DesktopAdScript> script_;
    State state_ = State::Idle;
};

class DesktopRewardBasedVideoAd final : public RewardBasedVideoAd, public engine::Trackable {
public:
    explicit DesktopRewardBasedVideoAd(std::shared_ptr<DesktopAdScript> script) : script_(std::move(script)) {}
    void LoadAd(const std::string& unitId) override;
    bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show() override;

private:
    // Has no Shown state: showing returns to Idle straight away, which lets the next load begin
    // during the video.
    enum class State { Idle, Loading, Loaded };
    void FinishLoad(bool succeeded);

    std::shared_ptr<DesktopAdScript> script_;
    State state_ = State::Idle;
};

class DesktopBannerView final : public BannerView, public engine::Trackable {
public:
    DesktopBannerView(std::string unitId, AdPosition position, std::shared_ptr<DesktopAdScript> script);
    void LoadAd() override;
    // Show and Hide only flip a flag and may come before the load. A banner starts unhidden, so it
    // becomes visible on loading even if Show was not called.
    void Show() override { hidden_ = false; }
    void Hide() override { hidden_ = true; }
    bool IsVisible() const override { return loaded_ && !hidden_; }
    AdPosition position() const { return position_; }

private:
    std::string unitId_;
    AdPosition position_;
    std::shared_ptr<DesktopAdScript> script_;
    bool loading_ = false;
    bool loaded_ = false;
    bool hidden_ = false;
};

class DesktopPrimaryAdSdk final : public PrimaryAdSdk {
public:
    explicit DesktopPrimaryAdSdk(std::shared_ptr<DesktopAdScript> script);
    std::unique_ptr<InterstitialAd> MakeInterstitial(const std::string& unitId) override;
    // Returns the same object each time, so event handlers and load state are shared by all
    // callers. It lives as long as this SDK.
    RewardBasedVideoAd& RewardBasedVideo() override { return rewardBasedVideo_; }
    std::unique_ptr<BannerView> MakeBanner(const std::string& unitId, AdSize size, AdPosition position) override;

private:
    // Must stay declared before rewardBasedVideo_, which the constructor initialises from it.
    std::shared_ptr<DesktopAdScript> script_;
    DesktopRewardBasedVideoAd rewardBasedVideo_;
};

}  // namespace tf::ads
