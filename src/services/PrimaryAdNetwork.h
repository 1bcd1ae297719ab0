#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "platform/ads/PrimaryAdSdk.h"
#include "services/Action.h"

#include <memory>
#include <string>

namespace tf {

// The primary network: interstitials in three load slots, a rewarded video and a banner. It
// alone takes charge of a continuation, running it when the shown interstitial closes or
// after a time-out, whichever comes first.
class PrimaryAdNetwork final : public engine::Component {
public:
    static constexpr double kTimeOutSeconds = 2.0;
    static constexpr double kTimeOutCheckSeconds = 0.2;

    static engine::Handle<PrimaryAdNetwork> primaryAds;
    static std::string BANNERID;
    static std::string INTERSID;
    static std::unique_ptr<ads::InterstitialAd> interstitial;   // slot 1
    static std::unique_ptr<ads::InterstitialAd> interstitial2;  // slot 2
    static std::unique_ptr<ads::InterstitialAd> interstitial0;  // slot 0
    static std::unique_ptr<ads::BannerView> _bannerView;
    // A shown interstitial still owes its continuation; clearing it cancels that continuation.
    static bool bShowPrimaryIng;

    ads::RewardBasedVideoAd* rewardBasedVideo = nullptr;
    Action OnEventTrg;  // the continuation of the last show request, until it has run

    void Start() override;
    void OnDestroy() override;

    // Shows a loaded interstitial, if any, and takes charge of action: run before returning
    // when nothing was shown, else once, at the ad's close or the time-out.
    bool showPrimaryInterstitial(Action action);
    bool showPrimaryInterstitialOnly(Action action);
    void loadPrimary();
    bool CheckInterstitialLoaded() const;
    void loadPrimaryInterstitial();
    void loadPrimaryInterstitial2();
    void loadPrimaryInterstitial0();
    bool ShowPrimaryRewardVideo();
    void showBanner();
    void displayPrimaryBanner();
    void hidePrimaryBanner();
    void InitEvent(Action action);

private:
    static void TakeIdsOnce();
    ads::PrimaryAdSdk& Sdk();
    std::unique_ptr<ads::InterstitialAd> MakeInterstitial();
    void SettleOwedContinuation();
    void RunContinuation();
    void HandleOnAdOpened();
    void HandleRewardBasedVideoClosed(const ads::Reward& reward);
    engine::Routine CheckTimeOut();

    std::shared_ptr<ads::PrimaryAdSdk> sdk_;
    ads::SdkSubscription rewarded_;
    engine::RoutineHandle timeOut_;
};

}  // namespace tf
