#pragma once

#include "platform/ads/PrimaryAdSdk.h"
#include "platform/ads/SecondaryAdSdk.h"
#include "platform/ads/VideoAdService.h"

#include <memory>

namespace tf::ads {

// The three advertising SDKs this build talks to. This build runs the desktop ones, made on
// first use with a copy of DesktopAdScript::Default(); tests install their own.
class AdSdks {
public:
    static std::shared_ptr<PrimaryAdSdk> Primary();
    static std::shared_ptr<SecondaryAdSdk> Secondary();
    static std::shared_ptr<VideoAdService> Video();

    static void Install(std::shared_ptr<PrimaryAdSdk> sdk);
    static void Install(std::shared_ptr<SecondaryAdSdk> sdk);
    static void Install(std::shared_ptr<VideoAdService> sdk);
    // Forgets all three; the next use makes fresh ones.
    static void Reset();
};

}  // namespace tf::ads
