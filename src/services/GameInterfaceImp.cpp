#include "services/GameInterfaceImp.h"

#include "core/Player.h"
#include "engine/core/World.h"
#include "ui/MessageWindow.h"

#include <fmt/format.h>

namespace tf {

void GameInterfaceImp::AddCoins(int num) {
    // In a battle the reward is a revival, which the match controller grants; no coins.
    if (engine::World::Current().activeScene().name != "Menu") return;
    if (PlayerProxy::Instance) PlayerProxy::Instance->AddCoins(num);
    if (MessageWindow* toast = MessageWindow::Instance.Get()) toast->ShowMessage(fmt::format("Get {} coins", num));
}

}  // namespace tf
