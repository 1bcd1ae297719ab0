/*
 * Runs the weapon screen from the store's CurrentWeapon. The list, the arrows, buying and
 * equipping change the store or the weapon and then call ShowWeaponInfo, which redraws the
 * picture, texts, bars and lock or equip marks. The arrows walk GameRoot's sprites rather than the
 * store: they move weaponIndex, and SelectByName looks up the weapon by that sprite's name. Other
 * panels and the proxies are looked up at each use, and a null one skips the step that needs it.
 */
#include "ui/WeaponPanel.h"

#include "core/GameRoot.h"
#include "core/Player.h"
#include "core/Weapon.h"
#include "ui/LevelPanel.h"
#include "ui/MenuPanel.h"
#include "ui/MenuWidgets.h"
#include "ui/SetPanel.h"
#include "ui/SharePanel.h"
#include "ui/ShopPanel.h"
#include "ui/SoundToggles.h"

namespace tf {

namespace {

// Null when there is no GameRoot; otherwise a pointer into its list, fetched afresh by each caller
// rather than kept.
const std::vector<std::shared_ptr<engine::Texture>>* Pictures() {
    GameRoot* root = GameRoot::Instance.Get();
    return root ? &root->WeaponSprites : nullptr;
}

void SetFill(const engine::Handle<engine::Image>& bar, float amount) {
    if (bar) bar->fillAmount = amount;
}

}  // namespace

void WeaponPanel::OnCreate() {
    PanelBase::OnCreate();
    RegisterBtn(btnNextWeapon, RegisterNull([this] { OnBtnNextWeaponClick(); }));
    RegisterBtn(btnPreWeapon, RegisterNull([this] { OnBtnPreWeaponClick(); }));
    RegisterBtn(btnBuyWeapon, RegisterNull([this] { OnBtnBuyWeaponClick(); }));
    RegisterBtn(btnEqu, RegisterNull([this] { OnBtnEquClick(); }));
    RegisterBtn(btnPlay, RegisterNull([this] {
                    PlayClick();
                    Hide();
                    if (LevelPanel* level = LevelPanel::Instance.Get()) level->Show();
                }));
    RegisterBtn(btnBack, RegisterNull([this] {
                    PlayClick();
                    Hide();
                    if (MenuPanel* menu = MenuPanel::Instance.Get()) menu->Show();
                }));
    RegisterBtn(btnWeapon, RegisterNull([this] {
                    PlayClick();
                    // Hiding and showing the same panel redraws it from the store's current weapon
                    // and the wallet.
                    Hide();
                    Show();
                }));
    RegisterBtn(btnSet, RegisterNull([] {
                    PlayClick();
                    if (SetPanel* set = SetPanel::Instance.Get()) set->Show();
                }));
    RegisterBtn(btnMore, RegisterNull([] {
                    PlayClick();
                    if (SharePanel* share = SharePanel::Instance.Get()) share->Show(1);
                }));
    RegisterSharedMenuButtons();
}

void WeaponPanel::Show() {
    PanelBase::Show();
    // With no current weapon the panel keeps what it showed before, while the wallet is still
    // refreshed.
    if (WeaponProxy::Instance && WeaponProxy::Instance->CurrentWeapon)
        ShowWeaponInfo(*WeaponProxy::Instance->CurrentWeapon);
    ShowWallet(txtPlayerCoins, txtPlayerMedikit, txtPlayerGrenade);
}

void WeaponPanel::SelectedCurrentWeapon(Weapon* weapon) {
    if (!weapon || !WeaponProxy::Instance) return;
    WeaponProxy::Instance->CurrentWeapon = weapon;
    ShowWeaponInfo(*weapon);
}

void WeaponPanel::ShowWeaponInfo(const Weapon& w) {
    std::shared_ptr<engine::Texture> picture;
    if (const auto* pictures = Pictures()) {
        for (std::size_t i = 0; i < pictures->size(); ++i) {
            const auto& p = (*pictures)[i];
            // Sprites are tied to weapons by name alone. A match also moves weaponIndex, so the
            // arrows continue from a weapon picked in the list; without one the old index stays.
            if (p && p->name() == w.WeaponName()) {
                weaponIndex = static_cast<int>(i);
                picture = p;
                break;
            }
        }
    }
    if (imgCurrentWeapon) {
        imgCurrentWeapon->sprite = picture;
        // Without a picture the image would draw a plain white box.
        imgCurrentWeapon->SetEnabled(picture != nullptr);
    }
    SetLabel(txtWeaponName, w.WeaponName());
    SetLabel(txtPrice, std::to_string(w.Price()));
    SetFill(imgDamage, static_cast<float>(w.Damage()) / 100.0f);
    SetFill(imgAccuracy, w.Accuracy() / 10.0f);
    // The reciprocal drives the bar, which is full at 20: a FireRate of 0.1 gives 10 / 20 = 0.5.
    // Zero or less cannot be inverted usefully and shows a full bar.
    SetFill(imgRateoffire, w.FireRate() > 0 ? (1.0f / w.FireRate()) / 20.0f : 1.0f);
    SetFill(imgRange, w.Range() / 1000.0f);
    SetFill(imgClipsize, static_cast<float>(w.MagazineSize()) / 50.0f);
    if (w.Locked()) {
        SetShown(imgLocked, true);
        SetShown(imgEqu, false);
        SetShown(btnEqu, false);
    } else {
        SetShown(imgLocked, false);
        // An owned weapon shows either the equip button or the equipped mark, not both.
        SetShown(btnEqu, !w.Equ());
        SetShown(imgEqu, w.Equ());
    }
}

void WeaponPanel::SelectByName() {
    const auto* pictures = Pictures();
    WeaponProxy* store = WeaponProxy::Instance;
    if (!pictures || !store || weaponIndex < 0 || weaponIndex >= static_cast<int>(pictures->size())) return;
    if (const auto& picture = (*pictures)[static_cast<std::size_t>(weaponIndex)])
        store->GetWeaponByName(picture->name());
    // Shows whatever CurrentWeapon is after the lookup, whose return value is not used.
    if (store->CurrentWeapon) ShowWeaponInfo(*store->CurrentWeapon);
}

void WeaponPanel::OnBtnNextWeaponClick() {
    PlayClick();
    const auto* pictures = Pictures();
    if (!pictures || pictures->empty()) return;
    // Wraps at the end: with 5 pictures, index 4 goes to 0.
    weaponIndex = weaponIndex + 1 >= static_cast<int>(pictures->size()) ? 0 : weaponIndex + 1;
    SelectByName();
}

void WeaponPanel::OnBtnPreWeaponClick() {
    PlayClick();
    const auto* pictures = Pictures();
    if (!pictures || pictures->empty()) return;
    // Wraps the other way: with 5 pictures, index 0 goes to 4.
    weaponIndex = weaponIndex - 1 < 0 ? static_cast<int>(pictures->size()) - 1 : weaponIndex - 1;
    SelectByName();
}

void WeaponPanel::OnBtnBuyWeaponClick() {
    PlayClick();
    WeaponProxy* store = WeaponProxy::Instance;
    PlayerProxy* player = PlayerProxy::Instance;
    if (!store || !store->CurrentWeapon || !player) return;
    Weapon& w = *store->CurrentWeapon;
    // A refused payment leaves the weapon as it was and opens the shop instead.
    if (!player->GetCoins(w.Price())) {
        Toast("There's not enough coins");
        if (ShopPanel* shop = ShopPanel::Instance.Get()) shop->Show(0);
        return;
    }
    w.Locked(false);
    ShowWeaponInfo(w);
    // Written separately because ShowWeaponInfo does not touch the wallet texts.
    SetLabel(txtPlayerCoins, std::to_string(player->Coins()));
}

void WeaponPanel::OnBtnEquClick() {
    PlayClick();
    WeaponProxy* store = WeaponProxy::Instance;
    if (!store || !store->CurrentWeapon) return;
    Weapon& w = *store->CurrentWeapon;
    // The equip button only shows for an owned weapon not carried yet; a carried one stays put.
    if (!w.Locked() && !w.Equ()) store->Equip(w);
    ShowWeaponInfo(w);
}

}  // namespace tf
