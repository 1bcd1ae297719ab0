#pragma once

#include "services/GameStateWLT.h"

#include <string>

namespace tf {

// The game-state facade's state, kept for the whole run.
class GameR {
public:
    GameR() = delete;

    // The application's package name, replaced at start-up; the store links use it.
    static inline std::string packageName = "test";
    static inline GameStateWLT gameState = GameStateWLT::MENU;
};

}  // namespace tf
