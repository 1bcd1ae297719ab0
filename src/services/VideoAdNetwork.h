#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "platform/ads/VideoAdService.h"

#include <memory>
#include <string>

namespace tf {

// The engine's video advertising service: a plain video and a rewarded video placement.
class VideoAdNetwork final : public engine::Component {
public:
    static constexpr const char* kVideoZone = "video";
    static constexpr const char* kRewardedZone = "rewardedVideo";

    static engine::Handle<VideoAdNetwork> videoAds;

    bool enableTestMode = false;
    std::string zoneId = kVideoZone;  // the placement last used

    static constexpr auto fields = engine::authored(engine::field("enableTestMode", &VideoAdNetwork::enableTestMode));

    void Start() override;
    bool ShowAds();
    bool ShowRewordAds();

private:
    ads::VideoAdService& Sdk();
    void HandleShowResult(ads::ShowResult result);

    std::shared_ptr<ads::VideoAdService> sdk_;
};

}  // namespace tf
