#pragma once

namespace tf {

inline constexpr int kRewardedVideoCoins = 5000;

// Pays a watched rewarded video through the registered receiver: AddCoins(5000).
void PayRewardedVideo();

}  // namespace tf
