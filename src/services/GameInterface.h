#pragma once

#include <memory>

namespace tf {

// The receiver of rewarded-video rewards, installed at start-up; the base pays nothing.
class GameInterface {
public:
    static std::shared_ptr<GameInterface> gameInterface;

    virtual ~GameInterface() = default;
    static void SetInterface(std::shared_ptr<GameInterface> instance);
    virtual void AddCoins(int coins);
};

}  // namespace tf
