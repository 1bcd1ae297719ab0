/*
 * Counts head hits into whichever match is running at that moment, looked up anew on each hit.
 */
#include "app/MatchWiring.h"

#include "app/GameSoldierLink.h"
#include "core/GameMgr.h"

namespace tf::app {

void WireMatch() {
    WireSoldierKit();
    GameSoldierLink::Instance().headShotCounter = [] {
        if (GameMgr* mgr = GameMgr::Instance.Get(); mgr && mgr->gameControll) ++mgr->gameControll->headShootNum;
    };
}

}  // namespace tf::app
