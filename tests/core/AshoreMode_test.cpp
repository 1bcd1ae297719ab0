#include "core/AshoreControll.h"
#include "engine/ui/Text.h"
#include "support/MatchTestSupport.h"
#include "ui/GamePanel.h"

namespace tf::testing {

class AshoreModeTest : public BattleFixture {
protected:
    AshoreControll& ashore() { return dynamic_cast<AshoreControll&>(match()); }
    std::string Label() { return GamePanel::Instance->txtKilled->text; }
    bool Banner() { return GamePanel::Instance->txtWave->gameObject().activeSelf(); }
    bool Hunting(const SoldierBrain& b) { return b.enemy() == &playerTransform(); }
    // Tanks in the field, as their spawner counts them.
    void FieldTanks(int count) {
        ashore().tankNum = count;
        ashore().currentTankLive = count;
    }
};

TEST_F(AshoreModeTest, TheFirstWaveAreBerserkersThatAllAttackAfterTwoSecondsAndTheLastKillWins) {
    StartBattle(1, GameMode::Ashore);
    Invulnerable();
    EXPECT_EQ(ashore().tankNum, 0);
    const auto wave = Enemies();
    ASSERT_EQ(wave.size(), 3u);
    EXPECT_EQ(Label(), "0/3");
    for (SoldierBrain* b : wave) EXPECT_EQ(b->style, SoldierStyle::Berserker);
    Frames(60);
    for (SoldierBrain* b : wave) EXPECT_FALSE(Hunting(*b));
    Frames(66);
    for (SoldierBrain* b : wave) EXPECT_TRUE(Hunting(*b));
    KillAll();
    EXPECT_EQ(Label(), "3/3");
    EXPECT_TRUE(match().isWin);
    EXPECT_TRUE(match().gameover);
}

TEST_F(AshoreModeTest, SoldiersDeadWhileATankLivesNeitherWinsNorEndsTheWaveAndTheTankCounts) {
    StartBattle(1, GameMode::Ashore);
    Invulnerable();
    FieldTanks(1);
    KillAll();
    EXPECT_EQ(Label(), "3/4");
    EXPECT_FALSE(match().gameover);
    EXPECT_FALSE(Banner());
    EXPECT_EQ(ashore().enemyIndex, 1);
    ashore().TankDie(true, 2);
    EXPECT_EQ(Label(), "4/4");
    EXPECT_EQ(ashore().currentTankLive, 0);
    EXPECT_TRUE(match().isWin);
    EXPECT_TRUE(match().gameover);
}

TEST_F(AshoreModeTest, WavesOfEightAreAnnouncedOnlyWhenNoSoldierAndNoTankIsAlive) {
    StartBattle(12, GameMode::Ashore);
    Invulnerable();
    EXPECT_EQ(match().enemyNum, 12);
    ASSERT_EQ(Enemies().size(), 8u);
    FieldTanks(2);
    KillAll();
    EXPECT_FALSE(Banner());
    ashore().TankDie(true, 2);
    EXPECT_FALSE(Banner());
    EXPECT_EQ(Label(), "9/14");
    // The last tank's death ends the wave; the banner's end brings the other four soldiers.
    ashore().TankDie(true, 2);
    ASSERT_TRUE(Banner());
    EXPECT_EQ(GamePanel::Instance->txtWave->text, "WAVE 1");
    EXPECT_EQ(ashore().enemyIndex, 2);
    Frames(150);
    const auto refill = Enemies();
    ASSERT_EQ(refill.size(), 4u);
    for (SoldierBrain* b : refill) EXPECT_TRUE(Hunting(*b));
    KillAll();
    EXPECT_EQ(Label(), "14/14");
    EXPECT_TRUE(match().isWin);
}

}  // namespace tf::testing
