/*
 * Tests the prize wheel of the menu: its price, the spin, the prize the pointer picks and what
 * each prize pays. The fixture opens the menu and then the wheel's panel, and the tests press its
 * button or call its methods directly, running frames where the spin has to play out. Coins live
 * in the shared player profile, so they are set beforehand or compared as differences.
 */
#include "core/Bonus.h"
#include "core/Player.h"
#include "core/Weapon.h"
#include "support/MenuFixture.h"
#include "ui/MenuPanel.h"

namespace tf::testing {
namespace {

using namespace engine;

class BonusTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        OpenMenu();
        bonus = MenuPanel::Instance->bonus.Get();
        ASSERT_NE(bonus, nullptr);
        // Opened as the main menu's awards button opens it.
        bonus->gameObject().SetActive(true);
    }
    // The wheel is found as the parent of prize 0, so this holds only while that prize hangs on
    // it; the prize won is taken off for a while after the spin.
    Transform& Wheel() { return *bonus->imgBonus.front()->transform().parent(); }
    void SetCoins(int coins) { PlayerProxy::Instance->player().Coins(coins); }

    Bonus* bonus = nullptr;
};

TEST_F(BonusTest, ASpinCostsFifteenHundredAndWithLessNothingHappens) {
    SetCoins(1499);
    ASSERT_TRUE(Tap(bonus->btnStart));
    EXPECT_FALSE(bonus->isStart);
    EXPECT_EQ(PlayerProxy::Instance->Coins(), 1499);

    // Exactly the price is enough and leaves 0.
    SetCoins(1500);
    ASSERT_TRUE(Tap(bonus->btnStart));
    EXPECT_TRUE(bonus->isStart);
    EXPECT_EQ(PlayerProxy::Instance->Coins(), 0);
    EXPECT_FALSE(bonus->btnStart->interactable);
    EXPECT_FALSE(bonus->btnBack->interactable);
}

TEST_F(BonusTest, PressingDuringTheSpinDoesNothingAndThePointedPrizeIsPaidAtTheEnd) {
    SetCoins(3000);
    const float before = Wheel().localEulerAngles().z;
    // Called directly because the spin disables the button; the second call must be refused by the
    // method itself. Only one price is taken: 3000 - 1500 = 1500.
    bonus->StartBonusGame();
    bonus->StartBonusGame();
    EXPECT_EQ(PlayerProxy::Instance->Coins(), 1500);
    Frames(60);
    EXPECT_NE(Wheel().localEulerAngles().z, before);
    int frames = 0;
    // The limit of 14 seconds keeps a spin that never ends from hanging the test.
    while (bonus->isStart && frames < 60 * 14) {
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(bonus->isStart);
    EXPECT_GE(frames, 60 * 8);  // at least seven seconds of spin and the prize's two and a half
    EXPECT_TRUE(bonus->btnStart->interactable);
    EXPECT_TRUE(bonus->btnBack->interactable);
    // The prize went back onto the wheel.
    for (const auto& prize : bonus->imgBonus) EXPECT_EQ(prize->transform().parent(), &Wheel());
    const int won = bonus->PointedPrize();
    const int coins = PlayerProxy::Instance->Coins() - 1500;
    // Indexed by prize, since the spin may end on any of them. The zeros are the prizes that pay
    // no coins.
    const int expected[] = {1500, 1500, 0, 2000, 0, 0, 500, 0};
    EXPECT_EQ(coins, expected[won]) << "prize " << won;
    EXPECT_EQ(MenuPanel::Instance->txtPlayerCoins->text, std::to_string(PlayerProxy::Instance->Coins()));
}

TEST_F(BonusTest, ThePointerChoosesTheNearestPrize) {
    struct Case {
        float turn;
        int prize;
    };
    // At rest prize 0 faces the pointer; less than half a step either way keeps it there.
    for (const Case c : {Case{0, 0}, Case{10, 0}, Case{-10, 0}, Case{20, 0}, Case{-20, 0}, Case{180, 4}}) {
        // Eight prizes lie 45 degrees apart, so half a step is 22.5: a turn of 20 stays on prize
        // 0, and 180 is four steps.
        Wheel().SetLocalEulerAngles({0, 0, c.turn});
        EXPECT_EQ(bonus->PointedPrize(), c.prize) << "turned " << c.turn;
    }
    // One step each way gives the two neighbours, 1 and 7. Which turn gives which is left open,
    // hence the min and max.
    Wheel().SetLocalEulerAngles({0, 0, 45});
    const int one = bonus->PointedPrize();
    Wheel().SetLocalEulerAngles({0, 0, -45});
    const int other = bonus->PointedPrize();
    EXPECT_EQ(std::min(one, other), 1);
    EXPECT_EQ(std::max(one, other), 7);
}

TEST_F(BonusTest, EachPrizePaysItsReward) {
    struct Prize {
        int coins, medikits;
        bool rifle;
    };
    const Prize prizes[] = {{1500, 0, false}, {1500, 0, false}, {0, 4, false},   {2000, 0, false},
                            {0, 6, false},    {0, 0, true},     {500, 0, false}, {0, 0, false}};
    for (int id = 0; id < 8; ++id) {
        Weapon& rsass = *WeaponProxy::Instance->weaponDict.at("RSASS");
        // Locked again for each prize, or the rifle won with prize 5 would still count as unlocked
        // for 6 and 7.
        rsass.Locked(true);
        const int coins = PlayerProxy::Instance->Coins(), medikits = PlayerProxy::Instance->Medikit();
        bonus->GetAward(id);
        EXPECT_EQ(PlayerProxy::Instance->Coins() - coins, prizes[id].coins) << id;
        EXPECT_EQ(PlayerProxy::Instance->Medikit() - medikits, prizes[id].medikits) << id;
        EXPECT_EQ(!rsass.Locked(), prizes[id].rifle) << id;
    }
}

}  // namespace
}  // namespace tf::testing
