/*
 * Plays whole battles with the bot, without a window, and checks what a caller of the program
 * sees: the exit code, the result as JSON on standard output, and the coins in the store. The
 * fixture fills in the options, a test changes what it needs, and Run then builds, runs and
 * destroys the application. The last test only parses command lines and starts no battle.
 */
#include "app/Application.h"
#include "core/Data.h"
#include "engine/core/Log.h"
#include "engine/io/PrefsStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace tf::app {
namespace {

class AutoplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        options.headless = true;
        options.dataDir = dir;
        options.seed = 4;
        options.map = 0;
        options.level = 1;
        options.autoplay = true;
    }

    // The exit code and what the run wrote on standard output.
    std::pair<int, std::string> Run() {
        ::testing::internal::CaptureStdout();
        int rc = 0;
        {
            // The inner scope destroys the application before the output is collected, so anything
            // it prints while closing is checked too, and the tests open the store only after it
            // has gone.
            Application app(options);
            rc = app.Run();
        }
        return {rc, ::testing::internal::GetCapturedStdout()};
    }

    // Must stay above dir: members are built in the order of declaration, and dir is made from
    // this folder's path.
    tf_test::TempFolder folder{"tf_autoplay_"};
    // Not made beforehand: the run makes its own data folder.
    const std::filesystem::path dir = folder.path() / "data";
    Options options;
};

TEST_F(AutoplayTest, PrintsTheResultAsTheOnlyLineOfOutputAndStoresTheReward) {
    const auto [rc, out] = Run();
    EXPECT_EQ(rc, 0);
    // Needed before the next check: for empty output both the failed search and size() - 1 come to
    // the largest size_t, and the two would compare equal.
    ASSERT_FALSE(out.empty());
    // The first line break must be the last character, which rules out both a second line and a
    // missing line end.
    EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
    const auto result = nlohmann::json::parse(out);
    for (const char* key : {"map", "mode", "level", "isWin", "killedNum", "headShootNum", "time", "RewardCoins"})
        EXPECT_TRUE(result.contains(key)) << key;
    EXPECT_EQ(result["mode"], "Kill");
    auto store = engine::io::PrefsStore::OpenIn(dir);
    std::string coins;
    // If the key is absent, coins stays empty and the comparison below fails.
    for (const auto& e : store->Entries())
        if (e.key == "CONST_COINS") coins = e.value;
    EXPECT_EQ(coins, std::to_string(Data::PlayerCoins + result["RewardCoins"].get<int>()));
}

TEST_F(AutoplayTest, TheBotWinsAnAshoreBattleAtLevelOne) {
    options.mode = "Ashore";
    const auto [rc, out] = Run();
    ASSERT_EQ(rc, 0) << out;
    const auto result = nlohmann::json::parse(out);
    EXPECT_EQ(result["mode"], "Ashore");
    EXPECT_TRUE(result["isWin"].get<bool>());
    EXPECT_EQ(result["killedNum"], 3);
}

TEST_F(AutoplayTest, ABattleLongerThanItsTimeFailsWithoutAResult) {
    // Far too short for a battle to settle, so the run has to stop at the limit.
    options.maxSeconds = 2;
    const auto [rc, out] = Run();
    EXPECT_EQ(rc, 1);
    EXPECT_TRUE(out.empty()) << out;
}

TEST(AutoplayOptionsTest, AutoplayAloneMeansMapZeroAndOnlyModesWithAControllerArePlayable) {
    Options options;
    const char* args[] = {"tidefront", "--autoplay", "--level", "3"};
    // ParseOptions returns an exit code only when the program should stop; an empty result means
    // the options were taken.
    EXPECT_FALSE(ParseOptions(4, const_cast<char**>(args), options));
    EXPECT_EQ(options.map, 0);
    EXPECT_EQ(options.level, 3);
    for (const char* mode : {"Kill", "Team", "Bomb", "Life", "Rescue", "Ashore"}) {
        Options played;
        const char* line[] = {"tidefront", "--map", "0", "--mode", mode};
        EXPECT_FALSE(ParseOptions(5, const_cast<char**>(line), played)) << mode;
        EXPECT_EQ(played.mode, mode);
    }
    // Mode names are matched by case: "Kill" is taken above, "kill" is refused here.
    for (const char* mode : {"Hostage", "kill"}) {
        Options other;
        const char* line[] = {"tidefront", "--map", "0", "--mode", mode};
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_TRUE(ParseOptions(5, const_cast<char**>(line), other)) << mode;
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
    }
}

}  // namespace
}  // namespace tf::app
