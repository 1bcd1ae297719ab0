#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "services/Action.h"

namespace tf {

// Ad mediation over the three networks, on the persistent advertising object: picks a network
// for each full-screen or rewarded request and sees that every continuation runs exactly once
// (at once, or when a primary interstitial closes or times out).
class Ads final : public engine::Component {
public:
    static constexpr float kFocusInterval = 2.0f;

    static engine::Handle<Ads> ads;
    static int showAdsCount;  // full-screen requests since the application started
    float preTime = 0;        // game time of the last full-screen or rewarded request

    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool paused) override;

    // Every full-screen hook: primary first on the first request, else a random first network.
    void showAllAds(Action action);
    bool showPrimaryInterstitial(Action action);
    bool showSecondary(Action action);
    bool showSecondary2(Action action);
    bool showVideoAds(Action action);
    bool showPrimaryInterstitialOnly(Action action);
    // Each says whether a network showed a rewarded video.
    bool ShowRewordAds();
    bool ShowRewordAdsSecondary();
    void displayBanner();
    void hideBanner();
    // The application is back (focus or resume): one ad, unless a request was made just now.
    void showAllAdsFromFocus();
};

}  // namespace tf
