#include "app/MissionRun.h"
#include "core/Player.h"
#include "engine/core/Time.h"
#include "engine/core/Random.h"
#include "player/WeaponBehaviour.h"
#include "player/WeaponsManager.h"
#include "support/MatchTestSupport.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>

namespace tf::testing {

struct BotCase {
    GameMode mode;
    int level;
    const char* maxLevelKey;  // none: the mode keeps no level
    int winKills;             // the kills of a win; 0 when a win needs no number of kills
};

// The whole road: the mission set from the command line, the battle opened through the
// loading hook, the bot on the touch screen until the result is settled, then the store.
class BotBattleTest : public BattleFixture, public ::testing::WithParamInterface<BotCase> {};

TEST_P(BotBattleTest, TheBotPlaysTheModeToItsResultAndTheStoreKeepsTheRewardAndTheLevel) {
    const BotCase c = GetParam();
    const int coins = PlayerProxy::Instance->Coins();
    app::MissionRun run(*world, 0, c.mode, c.level, true);
    ASSERT_TRUE(run.Start());
    std::optional<std::string> line;
    for (int frame = 0; frame < 240 * 60 && !line; ++frame) {
        run.BeforeFrame();
        Frames(1);
        line = run.ResultLine(true);
    }
    ASSERT_TRUE(line) << "the battle did not end in four minutes";
    const auto result = nlohmann::json::parse(*line);
    EXPECT_EQ(result["map"], 0);
    EXPECT_EQ(result["mode"], app::ModeName(c.mode));
    EXPECT_EQ(result["level"], c.level);
    const bool won = result["isWin"];
    const int kills = result["killedNum"], heads = result["headShootNum"], reward = result["RewardCoins"];
    EXPECT_EQ(reward, kills * 25 + heads * 50);
    if (won && c.winKills > 0) {
        EXPECT_EQ(kills, c.winKills);
    }
    EXPECT_GT(result["time"].get<int>(), 0);
    EXPECT_EQ(result["saved"], true);

    // What the next start of the game reads back.
    ReopenStore();
    const auto rows = StoredRows();
    EXPECT_EQ(std::stoi(rows.at("CONST_COINS")), coins + reward);
    if (c.maxLevelKey) {
        // A level never passed may not be stored yet; it reads as the first.
        const auto stored = rows.find(c.maxLevelKey);
        EXPECT_EQ(stored == rows.end() ? 1 : std::stoi(stored->second), won ? c.level + 1 : c.level);
    }
    const int killLevel = c.mode != GameMode::Kill ? 1 : won ? c.level + 1 : c.level;
    EXPECT_EQ(MapProxy::Instance->MapList[0]->MaxKillLevel(), killLevel);
}

INSTANTIATE_TEST_SUITE_P(Modes, BotBattleTest,
                         ::testing::Values(BotCase{GameMode::Kill, 1, "CONST_KILLMAXLEVEL0", 3},
                                           BotCase{GameMode::Kill, 5, "CONST_KILLMAXLEVEL0", 7},
                                           BotCase{GameMode::Team, 1, nullptr, 0},
                                           BotCase{GameMode::Bomb, 1, "CONST_BOMBMAXLEVEL0", 3},
                                           BotCase{GameMode::Life, 1, "CONST_LIFEMAXLEVEL0", 0},
                                           BotCase{GameMode::Rescue, 1, "CONST_RESCUEMAXLEVEL0", 5}));

// Every battle map plays to its end with the bot: a Kill battle at the first level.
class BotMapBattleTest : public BattleFixture, public ::testing::WithParamInterface<int> {};

TEST_P(BotMapBattleTest, TheBotPlaysAKillBattleOnTheMapToItsResult) {
    app::MissionRun run(*world, GetParam(), GameMode::Kill, 1, true);
    ASSERT_TRUE(run.Start());
    std::optional<std::string> line;
    for (int frame = 0; frame < 240 * 60 && !line; ++frame) {
        run.BeforeFrame();
        Frames(1);
        line = run.ResultLine(true);
    }
    ASSERT_TRUE(line) << "the battle did not end in four minutes";
    const auto result = nlohmann::json::parse(*line);
    EXPECT_EQ(result["map"], GetParam());
    EXPECT_EQ(world->activeScene().name, std::to_string(GetParam()));
    EXPECT_EQ(result["RewardCoins"].get<int>(),
              result["killedNum"].get<int>() * 25 + result["headShootNum"].get<int>() * 50);
}

// The bot draws a grenade now and then: it throws one at its foe and goes back to its gun, or
// puts it away when the foe goes out of view, out of a throw or inside the blast. It does not
// throw its whole supply in one draw while the foe walks in (the first battle), nor chase a foe
// gone round a corner with the grenade up while the switch is refused as it runs (the second).
struct GrenadeBattle {
    int map;
    GameMode mode;
    int level;
    std::uint32_t seed;
};

class BotGrenadeTest : public BattleFixture, public ::testing::WithParamInterface<GrenadeBattle> {};

TEST_P(BotGrenadeTest, AGrenadeInTheBotsHandIsSoonThrownOrPutAway) {
    const GrenadeBattle b = GetParam();
    engine::Random::InitState(b.seed);
    app::MissionRun run(*world, b.map, b.mode, b.level, true);
    ASSERT_TRUE(run.Start());
    int draws = 0, leftAtDraw = 0, mostInOneDraw = 0;
    double drawnAt = -1, longestInHand = 0, readySince = -1, longestReady = 0;
    for (int frame = 0; frame < 60 * 60 && !run.ResultLine(true); ++frame) {
        run.BeforeFrame();
        Frames(1);
        const WeaponsManager* weapons = WeaponsManager::Instance.Get();
        const WeaponBehaviour* grenade = weapons ? weapons->Grenade.Get() : nullptr;
        if (!grenade) continue;
        const double now = engine::Time::timeAsDouble();
        const int left = grenade->currentAmmo + grenade->magsRemaining;
        if (!weapons->GrenadeInHand()) {
            drawnAt = readySince = -1;
            continue;
        }
        if (drawnAt < 0) {
            drawnAt = now;
            leftAtDraw = left;
            ++draws;
        }
        longestInHand = std::max(longestInHand, now - drawnAt);
        mostInOneDraw = std::max(mostInOneDraw, leftAtDraw - left);
        // Up in hand with no throw under way.
        if (grenade->currentAmmo == 0 || grenade->Throwing() || grenade->reloading) {
            readySince = -1;
            continue;
        }
        if (readySince < 0) readySince = now;
        longestReady = std::max(longestReady, now - readySince);
    }
    ASSERT_GT(draws, 0) << "the bot never drew a grenade";
    EXPECT_LE(mostInOneDraw, 1);
    // Up and idle through the draw (half a second) and the aim or the switch back at most.
    EXPECT_LT(longestReady, 2.5);
    // The draw, the pull, the throw, the next grenade's coming up and the switch back.
    EXPECT_LT(longestInHand, 3.5);
}

INSTANTIATE_TEST_SUITE_P(Battles, BotGrenadeTest,
                         ::testing::Values(GrenadeBattle{2, GameMode::Ashore, 16, 1},
                                           GrenadeBattle{0, GameMode::Team, 10, 7}),
                         [](const auto& b) {
                             return "Map" + std::to_string(b.param.map) + app::ModeName(b.param.mode) +
                                    std::to_string(b.param.level) + "Seed" + std::to_string(b.param.seed);
                         });

namespace {
std::string MapName(const ::testing::TestParamInfo<int>& param) { return "Map" + std::to_string(param.param); }
}  // namespace

INSTANTIATE_TEST_SUITE_P(Maps, BotMapBattleTest, ::testing::Values(0, 1, 2, 3), MapName);

}  // namespace tf::testing
