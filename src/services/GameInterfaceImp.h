#pragma once

#include "services/GameInterface.h"

namespace tf {

// Pays a watched rewarded video: coins in the menu scene, a revival in a battle.
class GameInterfaceImp final : public GameInterface {
public:
    void AddCoins(int num) override;
};

}  // namespace tf
