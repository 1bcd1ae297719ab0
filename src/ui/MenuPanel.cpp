/*
 * Connects the main menu's buttons to their actions once, at creation, and refreshes the wallet
 * each time the menu is shown. Buttons that lead to another screen hide the menu first and then
 * show the other panel through its Instance, which may be null and is tested each time. Settings,
 * sharing, the sign-in and the prize wheel open without hiding the menu.
 */
#include "ui/MenuPanel.h"

#include "core/Bonus.h"
#include "core/GameRoot.h"
#include "core/Sign.h"
#include "services/GameManager.h"
#include "ui/LevelPanel.h"
#include "ui/MenuWidgets.h"
#include "ui/PopuPanel.h"
#include "ui/SetPanel.h"
#include "ui/SharePanel.h"
#include "ui/ShopPanel.h"
#include "ui/SoundToggles.h"
#include "ui/StartPanel.h"
#include "ui/WeaponPanel.h"

namespace tf {

void MenuPanel::OnCreate() {
    PanelBase::OnCreate();
    // Both parts are optional, so each is tested here and again in its button's handler.
    if (sign) sign->Init();
    if (bonus) bonus->Init();
    RegisterBtn(btnPlay, RegisterNull([this] { OnBtnPlayClick(); }));
    RegisterBtn(btnBack, RegisterNull([this] {
                    PlayClick();
                    Hide();
                    if (StartPanel* start = StartPanel::Instance.Get()) start->Show();
                }));
    RegisterBtn(btnSet, RegisterNull([] {
                    PlayClick();
                    if (SetPanel* set = SetPanel::Instance.Get()) set->Show();
                }));
    RegisterBtn(btnMore, RegisterNull([] {
                    if (SharePanel* share = SharePanel::Instance.Get()) share->Show(1);
                    PlayClick();
                }));
    RegisterBtn(btnRate, RegisterNull([] {
                    GameManager::RateGame();
                    PlayClick();
                }));
    RegisterBtn(btnShare, RegisterNull([] {
                    GameManager::ShareOther();
                    PlayClick();
                }));
    RegisterBtn(btnWeapon, RegisterNull([this] {
                    PlayClick();
                    Hide();
                    if (WeaponPanel* weapons = WeaponPanel::Instance.Get()) weapons->Show();
                }));
    RegisterBtn(btnSign, RegisterNull([this] {
                    if (sign) sign->ShowSign();
                }));
    RegisterBtn(btnAwards, RegisterNull([this] {
                    if (bonus) bonus->gameObject().SetActive(true);
                }));
    RegisterSharedMenuButtons();
}

void MenuPanel::Show() {
    PanelBase::Show();
    ShowWallet();
    GameRoot* root = GameRoot::Instance.Get();
    if (root && root->fristShowSign) {
        // Cleared before the sign-in opens, so coming back to the menu does not open it again.
        root->fristShowSign = false;
        if (sign) sign->ShowSign();
    }
}

void MenuPanel::UpdatePlayerCoins(int coins) { SetLabel(txtPlayerCoins, std::to_string(coins)); }

// The tf:: is needed: inside the class the plain name finds this member, which takes no arguments,
// and the call would not compile.
void MenuPanel::ShowWallet() { tf::ShowWallet(txtPlayerCoins, txtPlayerMedikit, txtPlayerGrenade); }

void MenuPanel::OnBtnPlayClick() {
    PlayClick();
    Hide();
    // The menu is already hidden here; PopuPanel is shown before the level panel.
    if (PopuPanel* popup = PopuPanel::Instance.Get()) popup->Show();
    if (LevelPanel* level = LevelPanel::Instance.Get()) level->Show();
}

}  // namespace tf
