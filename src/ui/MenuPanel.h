/*
 * Declares the main menu panel: handles to its widgets, the `fields` table that names them, and
 * the few methods that act on them. OnCreate sets the buttons up once, while Show runs at each
 * opening and refreshes the wallet through ShowWallet.
 */
#pragma once

#include "core/Bonus.h"
#include "core/Sign.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/PanelBase.h"

#include <tuple>

namespace tf {

// The main menu: the wallet, the daily sign-in and the prize wheel, settings, the shop, the
// store and social buttons, and the ways to the weapons and the missions.
class MenuPanel final : public PanelBase<MenuPanel> {
public:
    // May be empty; the code tests this handle and `bonus` before each use.
    engine::Handle<Sign> sign;
    engine::Handle<Bonus> bonus;
    engine::Handle<engine::Button> btnSet, btnBack, btnPlay, btnMore, btnRate, btnShare, btnGetFreeCoins, btnGetMedikit,
        btnGetGrenade, btnWeapon, btnShop, btnSign, btnAwards, btnAchv, btnGame1, btnGame2, btnFree;
    engine::Handle<engine::Text> txtPlayerCoins, txtPlayerMedikit, txtPlayerGrenade;

    // Joins the base panel's entries with this class's own. A widget added above needs an entry
    // here too, as nothing reports one left out.
    static constexpr auto fields = std::tuple_cat(
        panelFields,
        engine::authored(engine::field("sign", &MenuPanel::sign), engine::field("bonus", &MenuPanel::bonus),
                         engine::field("btnSet", &MenuPanel::btnSet), engine::field("btnBack", &MenuPanel::btnBack),
                         engine::field("btnPlay", &MenuPanel::btnPlay), engine::field("btnMore", &MenuPanel::btnMore),
                         engine::field("btnRate", &MenuPanel::btnRate), engine::field("btnShare", &MenuPanel::btnShare),
                         engine::field("btnGetFreeCoins", &MenuPanel::btnGetFreeCoins),
                         engine::field("btnGetMedikit", &MenuPanel::btnGetMedikit),
                         engine::field("btnGetGrenade", &MenuPanel::btnGetGrenade),
                         engine::field("btnWeapon", &MenuPanel::btnWeapon),
                         engine::field("btnShop", &MenuPanel::btnShop), engine::field("btnSign", &MenuPanel::btnSign),
                         engine::field("btnAwards", &MenuPanel::btnAwards),
                         engine::field("btnAchv", &MenuPanel::btnAchv), engine::field("btnGame1", &MenuPanel::btnGame1),
                         engine::field("btnGame2", &MenuPanel::btnGame2), engine::field("btnFree", &MenuPanel::btnFree),
                         engine::field("txtPlayerCoins", &MenuPanel::txtPlayerCoins),
                         engine::field("txtPlayerMedikit", &MenuPanel::txtPlayerMedikit),
                         engine::field("txtPlayerGrenade", &MenuPanel::txtPlayerGrenade)));

    void OnCreate() override;
    void Show() override;

    // Writes the number it is given to the coin label alone and reads no profile, so the caller
    // passes the new total, not the change.
    void UpdatePlayerCoins(int coins);
    // The three wallet labels from the profile.
    void ShowWallet();
    // Hides this menu, then shows PopuPanel and LevelPanel, in that order.
    void OnBtnPlayClick();
};

}  // namespace tf
