#include "services/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "services/Ads.h"
#include "ui/MessageWindow.h"

namespace tf {

using engine::Log;

namespace {
// Without the advertising object (a battle started on its own, say) the step still runs.
void RunWithoutAds(const Action& action) {
    Log::Warning("no advertising object is live; the step runs without an advertisement");
    if (action) action();
}
}  // namespace

void AdsManager::ShowFullAds(Action action) {
    if (Ads* ads = Ads::ads.Get())
        ads->showAllAds(std::move(action));
    else
        RunWithoutAds(action);
}

void AdsManager::ShowExitAds(Action action) {
    if (Ads* ads = Ads::ads.Get())
        ads->showSecondary2(std::move(action));
    else
        RunWithoutAds(action);
}

void AdsManager::HideBanner() {
    if (Ads* ads = Ads::ads.Get()) ads->hideBanner();
}

void AdsManager::ShowBanner() {
    if (Ads* ads = Ads::ads.Get()) ads->displayBanner();
}

void AdsManager::GetFreeCoins() {
    Ads* ads = Ads::ads.Get();
    if (!ads) {
        Log::Warning("no advertising object is live; no rewarded video can be shown");
        return;
    }
    const bool shown = engine::Random::Range(0, 2) == 1 ? ads->ShowRewordAdsSecondary() : ads->ShowRewordAds();
    if (shown) return;
    // The player pressed for a video: say that none came rather than do nothing.
    Log::Info("no network has a rewarded video ready");
    if (MessageWindow* toast = MessageWindow::Instance.Get()) toast->ShowMessage("No video is available right now");
}

}  // namespace tf
