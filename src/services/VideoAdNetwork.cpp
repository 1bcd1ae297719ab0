/*
 * Plays a plain or a rewarded video through one ad service, fetched on first use and kept. Both
 * show calls return at once, telling whether a video was ready. The reward is paid later from the
 * result callback, and a failed or skipped video is just logged.
 */
#include "services/VideoAdNetwork.h"

#include "engine/core/Log.h"
#include "platform/ads/AdSdks.h"
#include "services/AdUnitIds.h"
#include "services/RewardedVideoReward.h"

namespace tf {

using engine::Log;

engine::Handle<VideoAdNetwork> VideoAdNetwork::videoAds;

ads::VideoAdService& VideoAdNetwork::Sdk() {
    if (!sdk_) sdk_ = ads::AdSdks::Video();
    return *sdk_;
}

void VideoAdNetwork::Start() {
    videoAds = this;
    Log::Infof("video ads: game id {}, test mode {}", AdUnitIds::Masked(AdUnitIds::videoGameId),
               enableTestMode ? "True" : "False");
    Sdk().Initialize(AdUnitIds::videoGameId, enableTestMode);
}

bool VideoAdNetwork::ShowAds() {
    zoneId = kVideoZone;
    if (!Sdk().IsReady(zoneId)) return false;
    Sdk().Show(zoneId, {});
    return true;
}

bool VideoAdNetwork::ShowRewordAds() {
    zoneId = kRewardedZone;
    if (!Sdk().IsReady(zoneId)) return false;
    // The callback holds a handle, not a bare pointer: if the component is gone when the video
    // ends, the result is dropped and nothing is paid.
    Sdk().Show(zoneId, {[self = engine::Handle<VideoAdNetwork>(this)](ads::ShowResult result) {
                   if (self) self->HandleShowResult(result);
               }});
    return true;
}

void VideoAdNetwork::HandleShowResult(ads::ShowResult result) {
    switch (result) {
        case ads::ShowResult::Failed: Log::Error("Video failed to show."); break;
        case ads::ShowResult::Skipped: Log::Warning("Video was skipped."); break;
        case ads::ShowResult::Finished: PayRewardedVideo(); break;
    }
}

}  // namespace tf
