#include "core/Map.h"
#include "support/MatchTestSupport.h"

#include <climits>

namespace tf::testing {

class LevelLimitsTest : public BattleFixture {};

// Levels come from the store and the command line, so any 32-bit value can reach the match.
TEST_F(LevelLimitsTest, TheHighestLevelFieldsTheMostEnemiesAndAWinKeepsIt) {
    StartBattle(INT_MAX);
    EXPECT_EQ(match().enemyNum, GameControll::kMaxEnemyNum);
    EXPECT_FALSE(Enemies().empty());
    playerHealth().CurrentHP = playerHealth().maxHP = 1e9f;
    match().isWin = true;
    match().ShowOver();
    EXPECT_EQ(MapProxy::Instance->currentMap->CurrentLevel(), INT_MAX);
    EXPECT_EQ(std::stoi(StoredRows().at("CONST_KILLMAXLEVEL0")), INT_MAX);
}

TEST_F(LevelLimitsTest, TheLowestLevelStillChoosesALayout) {
    StartBattle(INT_MIN);
    EXPECT_TRUE(match().currentLevel);
}

}  // namespace tf::testing
