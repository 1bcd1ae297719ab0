#pragma once

#include "services/GameStateWLT.h"

#include <memory>

namespace engine {
class Texture;
}
#include <string>

namespace tf {

// One promoted item of the promotion configuration.
struct GameWL {
    int adtype = 0;                            // 0: corner icon button, 1: full-screen picture
    std::string name;                          // display name, only logged
    std::string package;                       // a web address ("http...") or an application package; the item's key
    std::string img;                           // web address of the picture
    std::string filename;                      // file name of the stored picture
    bool bMenuShow = true;                     // icon shown in MENU
    bool bStoreShow = false;                   // icon shown in the states without a flag of their own
    bool bPlayShow = true;                     // icon shown in PAUSE, GAMEPLAY and GAMEOVER
    bool bExitShow = false;                    // icon shown in EXIT
    int showinterval = 180;                    // least seconds between two full-screen showings
    int showcount = 2;                         // most full-screen showings of this item object
    int hasShowCount = 0;                      // showings so far
    std::shared_ptr<engine::Texture> texture;  // the scaled picture, or none

    // Whether the icon is shown in this game state.
    bool ShowsIconIn(GameStateWLT state) const;
};

}  // namespace tf
