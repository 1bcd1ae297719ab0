/*
 * Simulates a video service whose placements are fixed at construction and keep themselves filled.
 * Initialize starts a load for each placement, a failed load is retried after a delay, and each
 * show is followed by another load. Callers therefore only ask IsReady and call Show, which
 * reports its result through the callback in the options.
 */
#include "platform/ads/DesktopVideoAdService.h"

#include "engine/core/Log.h"
#include "platform/ads/AdIdForms.h"
#include "platform/ads/DesktopAdTiming.h"

namespace tf::ads {

namespace {
constexpr const char* kNetwork = "video";

void Report(const ShowOptions& options, ShowResult result) {
    if (options.resultCallback) options.resultCallback(result);
}
}  // namespace

DesktopVideoAdService::DesktopVideoAdService(std::shared_ptr<DesktopAdScript> script,
                                             std::vector<VideoPlacement> placements)
    : script_(std::move(script)) {
    // If an id is listed twice, the later entry's format replaces the earlier one.
    for (auto& p : placements) placements_[p.id] = Placement{p.format};
}

void DesktopVideoAdService::Initialize(const std::string& gameId, bool testMode) {
    // Only a successful call counts: after a malformed id the service can still be initialised
    // with a good one.
    if (initialized_) return;
    if (!IsVideoGameId(gameId)) {
        engine::Log::Error("video ads: the game id is not 7 decimal digits; the service stays off");
        return;
    }
    initialized_ = true;
    testMode_ = testMode;
    for (auto& [id, placement] : placements_) Load(id);
}

bool DesktopVideoAdService::IsReady(const std::string& placementId) const {
    // An unknown placement id is simply not ready.
    const auto it = placements_.find(placementId);
    return initialized_ && it != placements_.end() && it->second.state == State::Ready;
}

void DesktopVideoAdService::Load(const std::string& placementId) {
    // Throws for an unknown id, so callers pass ids taken from the map or already checked by
    // IsReady.
    Placement& p = placements_.at(placementId);
    // Keeps a second request from starting another load while one is running or a video is
    // waiting.
    if (p.state != State::Idle) return;
    p.state = State::Loading;
    SimulateLoad(*script_, p.format, *this, [this, placementId](bool ok) {
        Placement& loaded = placements_.at(placementId);
        loaded.state = ok ? State::Ready : State::Idle;
        // Loads again after kRetrySeconds of game time, and goes on doing so for as long as loads
        // fail.
        if (!ok)
            NotifyLater(
                *this, [this, placementId] { Load(placementId); }, kRetrySeconds);
    });
}

void DesktopVideoAdService::Show(const std::string& placementId, ShowOptions options) {
    if (!IsReady(placementId)) {
        // Reported at the end of the frame, so the caller's callback does not run inside Show. No
        // load is started here.
        NotifyLater(*this, [options] { Report(options, ShowResult::Failed); });
        return;
    }
    Placement& p = placements_.at(placementId);
    // Not ready while the video is up; the load that follows the result fills the placement again.
    p.state = State::Idle;
    const VideoEnd end = script_->HowVideoEnds(p.format);
    if (end == VideoEnd::Failed) {
        NotifyLater(*this, [this, placementId, options] {
            Report(options, ShowResult::Failed);
            Load(placementId);
        });
        return;
    }
    ShowFullScreen(*script_, kNetwork, p.format, *this, [this, placementId, options, end] {
        // The result goes out before the reload, so inside the callback this placement is not
        // ready yet, even when loads take no time.
        Report(options, end == VideoEnd::Completed ? ShowResult::Finished : ShowResult::Skipped);
        Load(placementId);
    });
}

}  // namespace tf::ads
