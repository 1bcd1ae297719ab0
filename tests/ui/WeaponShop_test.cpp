/*
 * Taps through the weapon panel and the shop that opens over it, and checks selecting, buying,
 * equipping and the purchase of supplies. SetUp opens the menu with five weapon pictures and taps
 * the play button, so the tests begin at the weapon panel. Tests and panels share the weapon and
 * player proxies: a test sets coins, locks or equipment there, taps a button, then reads the
 * panel, the proxies and the stored rows. A weapon changed directly is selected through Show
 * before the panel is read.
 */
#include "core/Player.h"
#include "core/Weapon.h"
#include "support/MenuFixture.h"
#include "ui/MenuPanel.h"
#include "ui/ShopPanel.h"
#include "ui/StartPanel.h"
#include "ui/WeaponInfoItem.h"
#include "ui/WeaponPanel.h"

#include <string>

namespace tf::testing {
namespace {

using namespace engine;

class WeaponShopTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The tests count by this order: RSASS has index 2 and ACR, the last, has index 4.
        OpenMenu([](GameRoot& root) { GiveWeaponPictures(root, {"M1911", "MP7", "RSASS", "G36C", "ACR"}); });
        ASSERT_TRUE(Tap(StartPanel::Instance->btnPlay));
    }
    WeaponPanel& panel() { return *WeaponPanel::Instance; }
    ShopPanel& shop() { return *ShopPanel::Instance; }
    // A name that is not in the dictionary makes at throw, so a misspelt one cannot add an entry.
    static Weapon& W(const char* name) { return *WeaponProxy::Instance->weaponDict.at(name); }
    static void SetCoins(int coins) { PlayerProxy::Instance->player().Coins(coins); }
    void Show(const char* name) { panel().SelectedCurrentWeapon(&W(name)); }
};

TEST_F(WeaponShopTest, TheListHasAnEntryPerPictureAndAnEntrySelectsItsWeapon) {
    const auto& entries = panel().weaponItemContiner->gameObject().children();
    ASSERT_EQ(entries.size(), 5u);
    const float h = entries[0]->GetComponent<RectTransform>()->rect().height;
    // Each entry takes its height and a gap of 5, the last one included: five entries of height
    // 100 would need 525.
    EXPECT_FLOAT_EQ(panel().weaponItemContiner->rect().height, (h + 5) * 5);
    auto* rsass = entries[2]->GetComponent<WeaponInfoItem>();
    EXPECT_EQ(rsass->txtWeaponName->text, "RSASS");
    EXPECT_EQ(rsass->imgWeaponIcon->sprite, GameRoot::Instance->WeaponSprites[2]);
    ASSERT_TRUE(Tap(rsass->btnClick));
    EXPECT_EQ(WeaponProxy::Instance->CurrentWeapon, &W("RSASS"));
    EXPECT_EQ(panel().weaponIndex, 2);
    EXPECT_EQ(panel().txtWeaponName->text, "RSASS");
    EXPECT_EQ(panel().imgCurrentWeapon->sprite, GameRoot::Instance->WeaponSprites[2]);
}

TEST_F(WeaponShopTest, NextAndPreviousGoRoundThePictures) {
    // ACR is the last picture, so next wraps from index 4 to 0 and previous wraps back from 0 to
    // 4.
    Show("ACR");
    ASSERT_TRUE(Tap(panel().btnNextWeapon));
    EXPECT_EQ(panel().txtWeaponName->text, "M1911");
    ASSERT_TRUE(Tap(panel().btnPreWeapon));
    EXPECT_EQ(panel().txtWeaponName->text, "ACR");
    EXPECT_EQ(panel().weaponIndex, 4);
}

TEST_F(WeaponShopTest, BarsShowTheStatisticsOfTheWeapon) {
    Show("MP7");  // fire rate 0.1
    EXPECT_FLOAT_EQ(panel().imgRateoffire->fillAmount, 0.5f);
    // A bar is the value's share of a full scale: 500 of 1000 for range and 100 of 100 for damage.
    Show("RSASS");  // range 500, damage 100
    EXPECT_FLOAT_EQ(panel().imgRange->fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(panel().imgDamage->fillAmount, 1.0f);
    // The shares here are 60 of 100, 1 of 10 and 30 of 50.
    Show("G36C");  // damage 60, accuracy 1, 30 rounds
    EXPECT_FLOAT_EQ(panel().imgDamage->fillAmount, 0.6f);
    EXPECT_FLOAT_EQ(panel().imgAccuracy->fillAmount, 0.1f);
    EXPECT_FLOAT_EQ(panel().imgClipsize->fillAmount, 0.6f);
}

TEST_F(WeaponShopTest, BuyingUnlocksAndStoresWhileTooFewCoinsOpensTheShop) {
    // Locked before it is selected, so that the panel shows it with its lock and price and without
    // the equip button.
    W("ACR").Locked(true);
    Show("ACR");
    EXPECT_TRUE(Shown(panel().imgLocked));
    EXPECT_FALSE(Shown(panel().btnEqu));
    EXPECT_EQ(panel().txtPrice->text, "6000");

    // One coin short of the price. The refusal must leave both the lock and the wallet as they
    // were.
    SetCoins(5999);
    ASSERT_TRUE(Tap(panel().btnBuyWeapon));
    EXPECT_EQ(Toast(), "There's not enough coins");
    EXPECT_TRUE(Shown(shop().UIRoot));
    EXPECT_TRUE(W("ACR").Locked());
    EXPECT_EQ(PlayerProxy::Instance->Coins(), 5999);
    // The shop lies over the weapon panel, so it is closed before the buy button is tapped again.
    ASSERT_TRUE(Tap(shop().btnShopClose));

    // The price of 6000 leaves 500, which tells a payment apart from a wallet that was merely
    // emptied.
    SetCoins(6500);
    ASSERT_TRUE(Tap(panel().btnBuyWeapon));
    EXPECT_FALSE(W("ACR").Locked());
    EXPECT_EQ(StoredRows()["CONST_WEAPON_LOCKEDACR"], "false");
    EXPECT_EQ(PlayerProxy::Instance->Coins(), 500);
    EXPECT_EQ(panel().txtPlayerCoins->text, "500");
    EXPECT_FALSE(Shown(panel().imgLocked));
    EXPECT_FALSE(Shown(panel().btnBuyWeapon));
    EXPECT_TRUE(Shown(panel().btnEqu));
}

TEST_F(WeaponShopTest, EquippingAThirdDropsTheOneCarriedLongest) {
    // All three are unlocked first, because a locked weapon shows no equip button to tap.
    for (const char* name : {"M1911", "MP7", "G36C"}) W(name).Locked(false);
    // A reference to the live queue. What is carried is recorded both here and in each weapon's
    // own flag, so both are reset, the flags first while the queue still lists the weapons.
    auto& queue = WeaponProxy::Instance->equWeapons;
    for (Weapon* w : queue) w->Equ(false);
    queue.clear();
    for (const char* name : {"M1911", "MP7", "G36C"}) {
        Show(name);
        ASSERT_TRUE(Tap(panel().btnEqu)) << name;
        EXPECT_TRUE(Shown(panel().imgEqu));
        EXPECT_FALSE(Shown(panel().btnEqu));
    }
    // The queue holds two, the oldest in front. M1911 went in first, so it leaves when G36C
    // arrives and MP7 moves to the front.
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[0], &W("MP7"));
    EXPECT_EQ(queue[1], &W("G36C"));
    EXPECT_FALSE(W("M1911").Equ());
    EXPECT_EQ(StoredRows()["CONST_WEAPON_EQUM1911"], "false");
    EXPECT_EQ(StoredRows()["CONST_WEAPON_EQUG36C"], "true");
    Show("M1911");
    EXPECT_TRUE(Shown(panel().btnEqu));
}

TEST_F(WeaponShopTest, ShopQuantitiesStopAtWhatTheCoinsPayAndNeverGoBelowOne) {
    // One medikit costs 300 and two cost 600, so 599 pays for just one: the tap on plus leaves the
    // number at 1 and disables the button.
    SetCoins(599);
    ASSERT_TRUE(Tap(panel().btnShop));
    ASSERT_TRUE(Tap(shop().btnAddMeditit));
    EXPECT_EQ(shop().MedititNum, 1);
    EXPECT_FALSE(shop().btnAddMeditit->interactable);
    // At 1 the minus button lowers nothing, but it makes plus usable again.
    ASSERT_TRUE(Tap(shop().btnSubMeditit));
    EXPECT_TRUE(shop().btnAddMeditit->interactable);
    EXPECT_EQ(shop().MedititNum, 1);
    EXPECT_EQ(shop().txtMedititNum->text, "1");
    EXPECT_EQ(shop().txtCoinMedikits->text, "300");
}

TEST_F(WeaponShopTest, BuyingSuppliesPaysAndRefreshesTheWalletOfThePanelUnderTheShop) {
    // Exactly the price of two grenades, so the purchase ends at 0 coins and the medikit after it
    // must be refused.
    SetCoins(600);
    ASSERT_TRUE(Tap(panel().btnGetGrenade));
    ASSERT_TRUE(Tap(shop().btnAddGrenade));
    EXPECT_EQ(shop().txtCoinGrenade->text, "600");
    const int grenades = PlayerProxy::Instance->Grenade();
    ASSERT_TRUE(Tap(shop().btnShopGrenade));
    EXPECT_EQ(PlayerProxy::Instance->Coins(), 0);
    EXPECT_EQ(PlayerProxy::Instance->Grenade(), grenades + 2);
    EXPECT_EQ(panel().txtPlayerCoins->text, "0");
    EXPECT_EQ(panel().txtPlayerGrenade->text, std::to_string(grenades + 2));
    EXPECT_EQ(shop().GrenadeNum, 2);  // kept for the next purchase

    const int medikits = PlayerProxy::Instance->Medikit();
    ASSERT_TRUE(Tap(shop().btnShopMeditit));
    EXPECT_EQ(Toast(), "There's not enough coins");
    EXPECT_EQ(PlayerProxy::Instance->Medikit(), medikits);
}

}  // namespace
}  // namespace tf::testing
