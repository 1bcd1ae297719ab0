#pragma once

#include "services/Action.h"

namespace tf {

// The mediation layer as the hooks reach it: the live Ads component.
class AdsManager {
public:
    AdsManager() = delete;

    // At most one full-screen ad, then the continuation, exactly once.
    static void ShowFullAds(Action action);
    static void ShowExitAds(Action action);
    static void HideBanner();
    static void ShowBanner();
    // A rewarded video from one of the networks, if one has it ready.
    static void GetFreeCoins();
};

}  // namespace tf
