#include "services/GameInterfaceImp.h"

#include "core/GameMgr.h"
#include "core/Player.h"
#include "engine/core/World.h"
#include "ui/MessageWindow.h"

#include <fmt/format.h>

namespace tf {

void GameInterfaceImp::AddCoins(int num) {
    // In a battle the reward is a revival; no coins.
    if (engine::World::Current().activeScene().name != "Menu") {
        if (GameMgr* mgr = GameMgr::Instance.Get(); mgr && mgr->gameControll) mgr->gameControll->ResPlayerByVideo();
        return;
    }
    if (PlayerProxy::Instance) PlayerProxy::Instance->AddCoins(num);
    if (MessageWindow* toast = MessageWindow::Instance.Get()) toast->ShowMessage(fmt::format("Get {} coins", num));
}

}  // namespace tf
