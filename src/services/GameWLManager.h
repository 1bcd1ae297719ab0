#pragma once

#include "engine/math/Types.h"
#include "services/GameWL.h"

#include <string>
#include <vector>

namespace tf {

// The promoted items and where their icon row starts in each game state (in a frame 800 units
// wide).
struct GameWLManager {
    int id = -1;  // version of the configuration held; sent back to the server
    std::vector<GameWL> gameWLS;
    engine::Vector2 menuShowPos{25, 25};
    engine::Vector2 storeShowPos{0, 410};
    engine::Vector2 playShowPos{0, 410};
    engine::Vector2 exitShowPos{0, 410};

    // Replaces the item with the same package (compared exactly) or appends it.
    void addGameWL(GameWL gamewl);
    // (Re)loads every item's picture from its file, scaled by the overlay's scale factors.
    void loadTextures();
    // The picture file names of the items.
    std::vector<std::string> PictureNames() const;
    // The row origin for a game state.
    engine::Vector2 ShowPosFor(GameStateWLT state) const;
};

}  // namespace tf
