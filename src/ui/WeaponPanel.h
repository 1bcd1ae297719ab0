/*
 * Declares the weapon screen as a set of authored widget handles plus one piece of run state,
 * weaponIndex. OnCreate wires the buttons, Show refreshes the panel, and ShowWeaponInfo is the
 * common place where selection, purchase and equipping reach the widgets. The panel holds no
 * weapon pointer of its own; the choice lives in WeaponProxy's CurrentWeapon.
 */
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/PanelBase.h"

#include <tuple>

namespace tf {

// Pointers and references are enough here, so the full type is needed only in the .cpp.
class Weapon;

// The weapons: a list and previous/next buttons choose the weapon shown with its statistics
// as bars; a locked one can be bought, an owned one equipped (two at most).
class WeaponPanel final : public PanelBase<WeaponPanel> {
public:
    // Switched off when no sprite carries the weapon's name.
    engine::Handle<engine::Image> imgCurrentWeapon;
    engine::Handle<engine::Text> txtWeaponName, txtPrice;
    // Bars filled by fraction: damage over 100, accuracy over 10, range over 1000 and clip size
    // over 50, so a damage of 35 fills 0.35.
    engine::Handle<engine::Image> imgDamage, imgAccuracy, imgRateoffire, imgRange, imgClipsize;
    // imgLocked shows for a locked weapon and imgEqu for an owned one that is equipped; btnEqu
    // takes its place while it is not.
    engine::Handle<engine::Image> imgLocked, imgEqu;
    engine::Handle<engine::Button> btnEqu, btnBuyWeapon, btnPreWeapon, btnNextWeapon;
    engine::Handle<engine::RectTransform> weaponItemContiner;
    // Written by Show; the coin text is also rewritten after a purchase.
    engine::Handle<engine::Text> txtPlayerCoins, txtPlayerMedikit, txtPlayerGrenade;
    engine::Handle<engine::Button> btnPlay, btnBack, btnWeapon, btnSet, btnMore, btnShop, btnGetFreeCoins,
        btnGetMedikit, btnGetGrenade, btnAchv, btnGame1, btnGame2, btnFree;
    // The shown weapon's place in GameRoot.WeaponSprites.
    int weaponIndex = 0;

    // The base's panelFields come first, then this panel's own. A new handle needs an entry here
    // as well as its declaration; weaponIndex has none because it is set at run time.
    static constexpr auto fields = std::tuple_cat(
        panelFields,
        engine::authored(
            engine::field("imgCurrentWeapon", &WeaponPanel::imgCurrentWeapon),
            engine::field("txtWeaponName", &WeaponPanel::txtWeaponName),
            engine::field("txtPrice", &WeaponPanel::txtPrice), engine::field("imgDamage", &WeaponPanel::imgDamage),
            engine::field("imgAccuracy", &WeaponPanel::imgAccuracy),
            engine::field("imgRateoffire", &WeaponPanel::imgRateoffire),
            engine::field("imgRange", &WeaponPanel::imgRange), engine::field("imgClipsize", &WeaponPanel::imgClipsize),
            engine::field("imgLocked", &WeaponPanel::imgLocked), engine::field("imgEqu", &WeaponPanel::imgEqu),
            engine::field("btnEqu", &WeaponPanel::btnEqu), engine::field("btnBuyWeapon", &WeaponPanel::btnBuyWeapon),
            engine::field("btnPreWeapon", &WeaponPanel::btnPreWeapon),
            engine::field("btnNextWeapon", &WeaponPanel::btnNextWeapon),
            engine::field("weaponItemContiner", &WeaponPanel::weaponItemContiner),
            engine::field("txtPlayerCoins", &WeaponPanel::txtPlayerCoins),
            engine::field("txtPlayerMedikit", &WeaponPanel::txtPlayerMedikit),
            engine::field("txtPlayerGrenade", &WeaponPanel::txtPlayerGrenade),
            engine::field("btnPlay", &WeaponPanel::btnPlay), engine::field("btnBack", &WeaponPanel::btnBack),
            engine::field("btnWeapon", &WeaponPanel::btnWeapon), engine::field("btnSet", &WeaponPanel::btnSet),
            engine::field("btnMore", &WeaponPanel::btnMore), engine::field("btnShop", &WeaponPanel::btnShop),
            engine::field("btnGetFreeCoins", &WeaponPanel::btnGetFreeCoins),
            engine::field("btnGetMedikit", &WeaponPanel::btnGetMedikit),
            engine::field("btnGetGrenade", &WeaponPanel::btnGetGrenade),
            engine::field("btnAchv", &WeaponPanel::btnAchv), engine::field("btnGame1", &WeaponPanel::btnGame1),
            engine::field("btnGame2", &WeaponPanel::btnGame2), engine::field("btnFree", &WeaponPanel::btnFree)));

    void OnCreate() override;
    void Show() override;

    // A list entry's click: the weapon becomes the store's current one and is shown.
    void SelectedCurrentWeapon(Weapon* weapon);
    // Also moves weaponIndex to the sprite with the weapon's name, if there is one.
    void ShowWeaponInfo(const Weapon& w);
    void OnBtnNextWeaponClick();
    void OnBtnPreWeaponClick();
    void OnBtnBuyWeaponClick();
    void OnBtnEquClick();

private:
    // Does nothing when the store is missing or weaponIndex is outside the sprite list.
    void SelectByName();
};

}  // namespace tf
