/*
 * Carries the game's requests to the platform: store pages and sharing go through the store
 * bridge, leaderboards and achievements through the running SocialAndroid. Store links are built
 * from StoreSettings, which is read again for each link or text.
 */
#include "services/U3dCall.h"

#include "engine/core/Log.h"
#include "platform/store/StoreBridge.h"
#include "services/GameR.h"
#include "services/SocialAndroid.h"
#include "services/StoreSettings.h"
#include "ui/MessageWindow.h"

namespace tf {

using engine::Log;

void U3dCall::RateGame() { OpenGooglePlay(GameR::packageName); }

void U3dCall::OpenDownload(const std::string& pName) { OpenGooglePlay(pName); }

void U3dCall::OpenGooglePlay(const std::string& pName) {
    auto& bridge = platform::StoreBridge::Current();
    // The store app takes the market prefix plus the package name; without the app, the same
    // package opens as a web page.
    if (bridge.HasStoreApp())
        bridge.OpenStoreApp(std::string(kMarketPrefix) + pName);
    else
        bridge.OpenUrl(StoreWebPage(pName));
}

std::string U3dCall::StoreWebPage(std::string_view pName) {
    return "https://" + StoreSettings::Load().webHost + "/store/apps/details?id=" + std::string(pName);
}

std::string U3dCall::ShareText() {
    return StoreSettings::Load().productName + " Great Game. Download Url " + StoreWebPage(GameR::packageName);
}

void U3dCall::ShareOther() {
    platform::ShareRequest request;
    request.type = "text/plain";
    request.subject = StoreSettings::Load().productName;
    request.text = ShareText();
    request.chooserTitle = "Share Games";
    // A true result is taken to mean that the text went to the clipboard, so the player is told;
    // otherwise no message appears.
    if (platform::StoreBridge::Current().Share(request) && MessageWindow::Instance)
        MessageWindow::Instance->ShowMessage("The download link was copied to the clipboard");
}

void U3dCall::ShowLeaderboardsRequested(int maxlevel, int type) {
    // The handle is empty until SocialAndroid::Start has run, so an earlier request is logged and
    // dropped, not kept for later.
    if (auto* social = SocialAndroid::socialAndroid.Get())
        social->ShowLeaderboardsRequested(maxlevel, type);
    else
        Log::Warning("Games: no SocialAndroid is running; the leaderboard is not shown");
}

void U3dCall::ShowAchievementsRequested(int maxlevel) {
    if (auto* social = SocialAndroid::socialAndroid.Get())
        social->ShowAchievementsRequested(maxlevel);
    else
        Log::Warning("Games: no SocialAndroid is running; the achievements are not shown");
}

}  // namespace tf
