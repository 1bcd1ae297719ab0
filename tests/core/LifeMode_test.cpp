/*
 * Plays the timed survival match to both of its ends. A kill brings a newcomer, which keeps the
 * number of soldiers steady while the counter and its label rise. The match is won when the clock
 * runs out and lost when the player dies first, so the tests set the clock by hand to its last
 * second and then run frames past it.
 */
#include "core/LifeTimeControll.h"
#include "core/Player.h"
#include "engine/ui/Text.h"
#include "support/MatchTestSupport.h"
#include "ui/GamePanel.h"
#include "ui/OverPanel.h"

namespace tf::testing {

class LifeModeTest : public BattleFixture {
protected:
    bool Hunting(const SoldierBrain& b) { return b.enemy() == &playerTransform(); }
    std::string Label() { return GamePanel::Instance->txtKilled->text; }
    int StoredInt(const std::string& key) { return std::stoi(StoredRows().at(key)); }
};

TEST_F(LifeModeTest, ThreeWaitAtLevelOneAndEachDeathBringsOneWhoAttacksAtOnce) {
    StartBattle(1, GameMode::Life);
    Invulnerable();
    ASSERT_NE(dynamic_cast<LifeTimeControll*>(&match()), nullptr);
    EXPECT_EQ(GamePanel::Instance->txtTime->text, "00:00");
    const auto first = Enemies();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(match().fristBaseScriptsList.size(), 3u);
    EXPECT_EQ(Label(), "0");
    Frames(150);
    for (SoldierBrain* b : first) EXPECT_FALSE(Hunting(*b)) << "no sentry wakes in this mode";

    // A kill by someone else than the player: the group stays idle, the newcomer attacks.
    first[0]->health().ApplyDamage(1e6f, {0, 0, 1}, {0, 0, 0}, nullptr, false, true);
    EXPECT_EQ(match().killedNum, 1);
    EXPECT_EQ(Label(), "1");
    auto now = Enemies();
    ASSERT_EQ(now.size(), 3u);
    int hunting = 0;
    for (SoldierBrain* b : now) hunting += Hunting(*b) ? 1 : 0;
    EXPECT_EQ(hunting, 1);

    // The list is fetched anew for each kill, because the dead soldier leaves it and a newcomer
    // enters.
    for (int i = 0; i < 4; ++i) Kill(*Enemies()[0]);
    EXPECT_EQ(match().killedNum, 5);
    EXPECT_EQ(Label(), "5");
    EXPECT_EQ(Enemies().size(), 3u);
    EXPECT_EQ(match().currentLiveEnemy, 0);
    EXPECT_FALSE(match().gameover);
}

TEST_F(LifeModeTest, LivingToTheEndWinsRaisesTheLevelAndPaysEveryKillAndHead) {
    const int coins = PlayerProxy::Instance->Coins();
    StartBattle(4, GameMode::Life);
    Invulnerable();
    EXPECT_EQ(Enemies().size(), 4u);
    Kill(*Enemies()[0]);
    Kill(*Enemies()[0]);
    match().headShootNum = 1;
    match().minute = 0;
    match().second = 1;
    // The match must still run after 60 frames and be over after 120, which brackets the end of
    // the last second without fixing its frame.
    Frames(60);
    EXPECT_FALSE(match().gameover);
    Frames(60);
    ASSERT_TRUE(match().gameover);
    EXPECT_TRUE(match().isWin);
    Frames(150);
    EXPECT_EQ(OverPanel::Instance->txtTitle->text, "YOU WIN");
    // Two kills at 25 and one head at 50 make the 100 coins added below.
    EXPECT_EQ(match().rewardCoins, 2 * 25 + 50);
    EXPECT_EQ(PlayerProxy::Instance->Coins(), coins + 100);
    // The win lifts this mode's stored level from 4 to 5 and leaves the kill mode's at 1.
    EXPECT_EQ(StoredInt("CONST_LIFEMAXLEVEL0"), 5);
    EXPECT_EQ(MapProxy::Instance->currentMap->MaxKillLevel(), 1);
}

TEST_F(LifeModeTest, DyingWithOneSecondLeftIsALoss) {
    StartBattle(2, GameMode::Life);
    match().minute = 0;
    match().second = 1;
    playerHealth().BulletDamage(1e6f, {0, 0, 1});
    ASSERT_TRUE(match().gameover);
    EXPECT_FALSE(match().isWin);
    // These frames outlast the second that was left, so a clock still able to award the win would
    // show here.
    Frames(150);
    EXPECT_FALSE(match().isWin);
    EXPECT_EQ(OverPanel::Instance->txtTitle->text, "YOU LOSE");
    EXPECT_EQ(MapProxy::Instance->currentMap->CurrentLevel(), 2);
}

}  // namespace tf::testing
