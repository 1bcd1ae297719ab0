/*
 * Carries out menu button actions through the shop panel, MapProxy and GameManager; when the shop
 * or the map proxy is absent, its button only plays the click.
 */
#include "ui/SharedMenuButtons.h"

#include "core/Map.h"
#include "services/GameManager.h"
#include "ui/MenuWidgets.h"
#include "ui/ShopPanel.h"
#include "ui/SoundToggles.h"

namespace tf {

void OpenShopWithClick() {
    PlayClick();
    if (ShopPanel* shop = ShopPanel::Instance.Get()) shop->Show(1);
}

void ShowAchievementsWithClick() {
    PlayClick();
    if (MapProxy::Instance) GameManager::ShowAchievementsRequested(MapProxy::Instance->MaxAllLevel());
}

void OpenPromotedGameWithClick(int num) {
    PlayClick();
    OpenPromotedGame(num);
}

void GetFreeCoinsForVideo() { GameManager::GetFreeCoint(); }

}  // namespace tf
