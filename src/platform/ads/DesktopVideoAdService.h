#pragma once

#include "engine/core/Handle.h"
#include "platform/ads/DesktopAdScript.h"
#include "platform/ads/VideoAdService.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tf::ads {

// A placement of the video service and the kind of ad it serves.
struct VideoPlacement {
    std::string id;
    AdFormat format;
};

// The video service simulated on the desktop, as its script says. It keeps each placement
// loaded by itself: after a showing, and again a while after a failed load.
class DesktopVideoAdService final : public VideoAdService, public engine::Trackable {
public:
    static constexpr double kRetrySeconds = 5;

    explicit DesktopVideoAdService(std::shared_ptr<DesktopAdScript> script,
                                   std::vector<VideoPlacement> placements = {
                                       {"video", AdFormat::Interstitial}, {"rewardedVideo", AdFormat::RewardedVideo}});

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsInitialized() const override { return initialized_; }
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId, ShowOptions options) override;

    bool testMode() const { return testMode_; }

private:
    enum class State { Idle, Loading, Ready };
    struct Placement {
        AdFormat format;
        State state = State::Idle;
    };

    void Load(const std::string& placementId);

    std::shared_ptr<DesktopAdScript> script_;
    std::map<std::string, Placement> placements_;
    bool initialized_ = false;
    bool testMode_ = false;
};

}  // namespace tf::ads
