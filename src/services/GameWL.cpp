/*
 * Maps a game state to one of four visibility flags; NONE leaves the switch and shares bStoreShow
 * with any unlisted value.
 */
#include "services/GameWL.h"

namespace tf {

bool GameWL::ShowsIconIn(GameStateWLT state) const {
    switch (state) {
        case GameStateWLT::PAUSE:
        case GameStateWLT::GAMEPLAY:
        case GameStateWLT::GAMEOVER: return bPlayShow;
        case GameStateWLT::EXIT: return bExitShow;
        case GameStateWLT::MENU: return bMenuShow;
        case GameStateWLT::NONE: break;
    }
    return bStoreShow;
}

}  // namespace tf
