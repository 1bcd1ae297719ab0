/*
 * Pays out a reward according to the active scene. Outside "Menu" it asks the match to revive the
 * player and stops; in "Menu" it credits the PlayerProxy, refreshes the open panel's coin label
 * and shows a message.
 */
#include "services/GameInterfaceImp.h"

#include "core/GameMgr.h"
#include "core/Player.h"
#include "engine/core/World.h"
#include "ui/LevelPanel.h"
#include "ui/MenuPanel.h"
#include "ui/MessageWindow.h"
#include "ui/WeaponPanel.h"

#include <fmt/format.h>

namespace tf {

namespace {

// True means the panel is open, even if it has no coin label, so the caller's search ends there.
template <typename Panel>
bool ShowsCoins(int coins) {
    Panel* panel = Panel::Instance.Get();
    if (!panel || !panel->UIRoot || !panel->UIRoot->activeSelf()) return false;
    if (panel->txtPlayerCoins) panel->txtPlayerCoins->text = std::to_string(coins);
    return true;
}

}  // namespace

void GameInterfaceImp::AddCoins(int num) {
    // In a battle the reward is a revival; no coins.
    if (engine::World::Current().activeScene().name != "Menu") {
        if (GameMgr* mgr = GameMgr::Instance.Get(); mgr && mgr->gameControll) mgr->gameControll->ResPlayerByVideo();
        return;
    }
    if (PlayerProxy::Instance) {
        PlayerProxy::Instance->AddCoins(num);
        const int coins = PlayerProxy::Instance->Coins();
        // Short-circuiting updates at most one panel, tried in the order weapon, menu, level.
        if (!ShowsCoins<WeaponPanel>(coins) && !ShowsCoins<MenuPanel>(coins)) ShowsCoins<LevelPanel>(coins);
    }
    if (MessageWindow* toast = MessageWindow::Instance.Get()) toast->ShowMessage(fmt::format("Get {} coins", num));
}

}  // namespace tf
