/*
 * Holds one shared instance of each ad SDK for the whole process. A getter returns the installed
 * instance, or on first request builds the desktop one and keeps it. Install replaces an instance,
 * while callers that hold the old pointer keep the old object alive.
 */
#include "platform/ads/AdSdks.h"

#include "platform/ads/DesktopPrimaryAdSdk.h"
#include "platform/ads/DesktopSecondaryAdSdk.h"
#include "platform/ads/DesktopVideoAdService.h"

namespace tf::ads {

namespace {
struct Installed {
    std::shared_ptr<PrimaryAdSdk> primary;
    std::shared_ptr<SecondaryAdSdk> secondary;
    std::shared_ptr<VideoAdService> video;
};

Installed& Sdks() {
    static Installed installed;
    return installed;
}

// Each desktop SDK gets its own copy of the default script, so a change to one copy does not reach
// the others.
std::shared_ptr<DesktopAdScript> DefaultScriptCopy() {
    return std::make_shared<DesktopAdScript>(DesktopAdScript::Default());
}
}  // namespace

std::shared_ptr<PrimaryAdSdk> AdSdks::Primary() {
    auto& s = Sdks().primary;
    if (!s) s = std::make_shared<DesktopPrimaryAdSdk>(DefaultScriptCopy());
    return s;
}

std::shared_ptr<SecondaryAdSdk> AdSdks::Secondary() {
    auto& s = Sdks().secondary;
    if (!s) s = std::make_shared<DesktopSecondaryAdSdk>(DefaultScriptCopy());
    return s;
}

std::shared_ptr<VideoAdService> AdSdks::Video() {
    auto& s = Sdks().video;
    if (!s) s = std::make_shared<DesktopVideoAdService>(DefaultScriptCopy());
    return s;
}

// Installing a null pointer empties the slot, and the next getter call builds the desktop version.
void AdSdks::Install(std::shared_ptr<PrimaryAdSdk> sdk) { Sdks().primary = std::move(sdk); }
void AdSdks::Install(std::shared_ptr<SecondaryAdSdk> sdk) { Sdks().secondary = std::move(sdk); }
void AdSdks::Install(std::shared_ptr<VideoAdService> sdk) { Sdks().video = std::move(sdk); }

void AdSdks::Reset() { Sdks() = Installed{}; }

}  // namespace tf::ads
