/*
 * Pays the same fixed sum for either ad network's video; without a registered receiver the reward
 * is dropped with a warning.
 */
#include "services/RewardedVideoReward.h"

#include "engine/core/Log.h"
#include "services/GameInterface.h"

namespace tf {

void PayRewardedVideo() {
    if (!GameInterface::gameInterface) {
        engine::Log::Warning("a rewarded video was watched, but no reward receiver is registered");
        return;
    }
    GameInterface::gameInterface->AddCoins(kRewardedVideoCoins);
}

}  // namespace tf
