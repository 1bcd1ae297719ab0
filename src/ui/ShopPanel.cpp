/*
 * Sells medical kits and grenades for the player's coins. The plus and minus buttons go through
 * Step, which changes a quantity and guards it against the wallet, and ShowQuantities then redraws
 * counts and total prices. A purchase asks PlayerProxy for the coins first, adds the goods only if
 * that succeeds, and then refreshes the wallet of the panel lying under the shop.
 */
#include "ui/ShopPanel.h"

#include "core/Data.h"
#include "core/Player.h"
#include "engine/core/Log.h"
#include "services/GameManager.h"
#include "ui/LevelPanel.h"
#include "ui/MenuPanel.h"
#include "ui/MenuWidgets.h"
#include "ui/WeaponPanel.h"

namespace tf {

namespace {

// Steps a quantity: up only while the coins pay for one more, down never below 1.
void Step(int& quantity, bool up, const engine::Handle<engine::Button>& add, int unitPrice) {
    if (up) {
        const int coins = PlayerProxy::Instance ? PlayerProxy::Instance->Coins() : 0;
        // The cost of one more is multiplied in 64 bits so that it cannot overflow an int. With
        // 250 coins and a price of 100, quantity 1 goes to 2 (200 is covered), and the next press
        // finds 300 too dear, keeps 2 and disables the button.
        if (static_cast<long long>(coins) < static_cast<long long>(quantity + 1) * unitPrice)
            SetInteractable(add, false);
        else
            quantity += 1;
    } else {
        // A step down enables the add button again without looking at the coins; the next press up
        // makes that check anew.
        SetInteractable(add, true);
        quantity = std::max(1, quantity - 1);
    }
}

template <typename Panel>
bool RootActive() {
    // A panel without an instance or a root object counts as not active.
    Panel* panel = Panel::Instance.Get();
    return panel && panel->UIRoot && panel->UIRoot->activeSelf();
}

}  // namespace

void ShopPanel::OnCreate() {
    PanelBase::OnCreate();
    // One handler serves both buttons of a pair; the registered bool is the direction, true for
    // up.
    RegisterBtn(btnAddMeditit, RegisterBool([this](bool up) { ChangeMedikits(up); }), true);
    RegisterBtn(btnSubMeditit, RegisterBool([this](bool up) { ChangeMedikits(up); }), false);
    RegisterBtn(btnAddGrenade, RegisterBool([this](bool up) { ChangeGrenades(up); }), true);
    RegisterBtn(btnSubGrenade, RegisterBool([this](bool up) { ChangeGrenades(up); }), false);
    RegisterBtn(btnShopMeditit, RegisterNull([this] { OnBtnShopMedititClick(); }));
    RegisterBtn(btnShopGrenade, RegisterNull([this] { OnBtnShopGrenadeClick(); }));
    RegisterBtn(btnGetCoins, RegisterNull([] {
                    PlayClick();
                    GameManager::GetFreeCoint();
                }));
    RegisterBtn(btnGetBullets, RegisterNull([] {
                    PlayClick();
                    engine::Log::Info("shop: bullets are not sold");
                }));
    RegisterBtn(btnShopClose, RegisterNull([this] {
                    PlayClick();
                    Hide();
                }));
}

void ShopPanel::Show(int isActive) {
    engine::Log::Infof("shop opened {}", isActive == 1 ? "by the player" : "by a purchase short of coins");
    Show();
}

void ShopPanel::Show() {
    PanelBase::Show();
    // Quantities are not reset on opening, so the player finds those chosen last time.
    ShowQuantities();
}

void ShopPanel::ShowQuantities() {
    SetLabel(txtMedititNum, std::to_string(MedititNum));
    SetLabel(txtCoinMedikits, std::to_string(MedititNum * Data::MedikitPrice));
    SetLabel(txtGrenadeNum, std::to_string(GrenadeNum));
    SetLabel(txtCoinGrenade, std::to_string(GrenadeNum * Data::GrenadePrice));
}

void ShopPanel::ChangeMedikits(bool up) {
    PlayClick();
    Step(MedititNum, up, btnAddMeditit, Data::MedikitPrice);
    ShowQuantities();
}

void ShopPanel::ChangeGrenades(bool up) {
    PlayClick();
    Step(GrenadeNum, up, btnAddGrenade, Data::GrenadePrice);
    ShowQuantities();
}

void ShopPanel::OnBtnShopMedititClick() {
    PlayClick();
    PlayerProxy* player = PlayerProxy::Instance;
    if (!player) return;
    // A refused payment leaves here before any kit is added, and the chosen quantity stays as it
    // was.
    if (!player->GetCoins(MedititNum * Data::MedikitPrice)) {
        Toast("There's not enough coins");
        return;
    }
    player->AddMedikit(MedititNum);
    RefreshWallet();
}

void ShopPanel::OnBtnShopGrenadeClick() {
    PlayClick();
    PlayerProxy* player = PlayerProxy::Instance;
    if (!player) return;
    if (!player->GetCoins(GrenadeNum * Data::GrenadePrice)) {
        Toast("There's not enough coins");
        return;
    }
    player->AddGrenade(GrenadeNum);
    RefreshWallet();
}

void ShopPanel::RefreshWallet() {
    // Only the first active panel in this order is refreshed. RootActive has just found its
    // instance non-null, which is why it is dereferenced without another check.
    if (RootActive<LevelPanel>()) {
        const LevelPanel& p = *LevelPanel::Instance;
        ShowWallet(p.txtPlayerCoins, p.txtPlayerMedikit, p.txtPlayerGrenade);
    } else if (RootActive<WeaponPanel>()) {
        const WeaponPanel& p = *WeaponPanel::Instance;
        ShowWallet(p.txtPlayerCoins, p.txtPlayerMedikit, p.txtPlayerGrenade);
    } else if (RootActive<MenuPanel>()) {
        const MenuPanel& p = *MenuPanel::Instance;
        ShowWallet(p.txtPlayerCoins, p.txtPlayerMedikit, p.txtPlayerGrenade);
    }
}

}  // namespace tf
