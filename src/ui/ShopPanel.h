#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/PanelBase.h"

#include <tuple>

namespace tf {

// The supply shop, opened over any menu panel: medical kits and grenades in chosen
// quantities for coins, and free coins for a rewarded video.
class ShopPanel final : public PanelBase<ShopPanel> {
public:
    engine::Handle<engine::Button> btnGetBullets, btnGetCoins, btnShopClose, btnSubMeditit, btnAddMeditit,
        btnShopMeditit, btnSubGrenade, btnAddGrenade, btnShopGrenade;
    engine::Handle<engine::Text> txtMedititNum, txtCoinMedikits, txtGrenadeNum, txtCoinGrenade;
    int MedititNum = 1;
    int GrenadeNum = 1;

    static constexpr auto fields =
        std::tuple_cat(panelFields, engine::authored(engine::field("btnGetBullets", &ShopPanel::btnGetBullets),
                                                     engine::field("btnGetCoins", &ShopPanel::btnGetCoins),
                                                     engine::field("btnShopClose", &ShopPanel::btnShopClose),
                                                     engine::field("btnSubMeditit", &ShopPanel::btnSubMeditit),
                                                     engine::field("btnAddMeditit", &ShopPanel::btnAddMeditit),
                                                     engine::field("btnShopMeditit", &ShopPanel::btnShopMeditit),
                                                     engine::field("btnSubGrenade", &ShopPanel::btnSubGrenade),
                                                     engine::field("btnAddGrenade", &ShopPanel::btnAddGrenade),
                                                     engine::field("btnShopGrenade", &ShopPanel::btnShopGrenade),
                                                     engine::field("txtMedititNum", &ShopPanel::txtMedititNum),
                                                     engine::field("txtCoinMedikits", &ShopPanel::txtCoinMedikits),
                                                     engine::field("txtGrenadeNum", &ShopPanel::txtGrenadeNum),
                                                     engine::field("txtCoinGrenade", &ShopPanel::txtCoinGrenade)));

    using PanelBase::Show;
    // isActive: 1 when the player opened the shop, 0 when a failed purchase did.
    void Show(int isActive);
    void OnCreate() override;
    void Show() override;

    void ChangeMedikits(bool up);
    void ChangeGrenades(bool up);
    void OnBtnShopMedititClick();
    void OnBtnShopGrenadeClick();

private:
    void ShowQuantities();
    // The wallet of the panel under the shop: the mission page, else the weapons, else the main menu.
    static void RefreshWallet();
};

}  // namespace tf
