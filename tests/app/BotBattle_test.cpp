#include "app/MissionRun.h"
#include "core/Player.h"
#include "support/MatchTestSupport.h"

#include <nlohmann/json.hpp>

namespace tf::testing {

// The whole road: the mission set from the command line, the battle opened through the
// loading hook, the bot on the touch screen until the result is settled, then the store.
class BotBattleTest : public BattleFixture, public ::testing::WithParamInterface<int> {};

TEST_P(BotBattleTest, TheBotPlaysKillModeToItsResultAndTheStoreKeepsTheRewardAndTheLevel) {
    const int level = GetParam();
    const int coins = PlayerProxy::Instance->Coins();
    app::MissionRun run(*world, 0, GameMode::Kill, level, true);
    ASSERT_TRUE(run.Start());
    std::optional<std::string> line;
    for (int frame = 0; frame < 240 * 60 && !line; ++frame) {
        run.BeforeFrame();
        Frames(1);
        line = run.ResultLine();
    }
    ASSERT_TRUE(line) << "the battle did not end in four minutes";
    const auto result = nlohmann::json::parse(*line);
    EXPECT_EQ(result["map"], 0);
    EXPECT_EQ(result["mode"], "Kill");
    EXPECT_EQ(result["level"], level);
    const bool won = result["isWin"];
    const int kills = result["killedNum"], heads = result["headShootNum"], reward = result["RewardCoins"];
    EXPECT_EQ(reward, kills * 25 + heads * 50);
    if (won) {
        EXPECT_EQ(kills, level + 2);
    }
    EXPECT_GT(result["time"].get<int>(), 0);

    // What the next start of the game reads back.
    ReopenStore();
    const auto rows = StoredRows();
    EXPECT_EQ(std::stoi(rows.at("CONST_COINS")), coins + reward);
    EXPECT_EQ(std::stoi(rows.at("CONST_KILLMAXLEVEL0")), won ? level + 1 : level);
}

INSTANTIATE_TEST_SUITE_P(Levels, BotBattleTest, ::testing::Values(1, 5));

}  // namespace tf::testing
