#pragma once

namespace tf {

// The result of one match, handed to the result panel.
struct OverArgs {
    bool isWin = false;
    int killedNum = 0;
    int killedCoins = 0;
    int headShootNum = 0;
    int headShootCoins = 0;
    int time = 0;
    int RewardCoins = 0;
};

}  // namespace tf
