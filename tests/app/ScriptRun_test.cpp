/*
 * Runs the whole Application headless on a script file and checks what a caller of the program
 * sees: exit code, standard output and standard error. A test adjusts the shared options, then Run
 * writes the script, plays it and hands back the captured streams. A hook lets a test look at the
 * application after its run but before it is destroyed. The last test skips the application and
 * checks the option parser alone.
 */
#include "app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace tf::app {
namespace {

struct RunOutput {
    int rc = 0;
    std::string out, err;
};

class ScriptRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        options.headless = true;
        options.dataDir = folder.path() / "data";
        options.seed = 3;
        options.script = folder.path() / "steps.txt";
    }

    RunOutput Run(const std::string& script) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the application reads it.
        std::ofstream(options.script) << script;
        RunOutput r;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        {
            // The inner block destroys the application before the streams are collected, so
            // anything written during its shutdown is captured too.
            Application app(options);
            r.rc = app.Run();
            after(app);
        }
        r.err = ::testing::internal::GetCapturedStderr();
        r.out = ::testing::internal::GetCapturedStdout();
        return r;
    }

    tf_test::TempFolder folder{"tf_scriptrun_"};
    Options options;
    // Does nothing by default, so Run can call it without a check; an empty std::function would
    // throw.
    std::function<void(Application&)> after = [](Application&) {};
};

TEST_F(ScriptRunTest, AScriptLastsAsLongAsItsStepsAndEndsWithOk) {
    // Longer than the 600 frames a headless run lasts without a script.
    const auto r = Run("wait 12\nexpect-pref CONST_FIRST false\n");
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.out, "script: ok, 2 steps\n");
}

TEST_F(ScriptRunTest, FailuresEndTheRunWithExitCodeThree) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"wait 0.1\n# next\nbogus 1\n", "script: line 3: unknown step \"bogus\"\n"},
        {"wait 0.1\nexpect-pref CONST_FIRST true\n",
         "script: line 2: the stored CONST_FIRST is \"false\", not \"true\"\n"},
        {"tap NoSuchPanel.btnPlay\n", "script: line 1: unknown component \"NoSuchPanel\"\n"},
    };
    for (const auto& [script, message] : cases) {
        const auto r = Run(script);
        EXPECT_EQ(r.rc, 3) << script;
        EXPECT_EQ(r.err, message) << script;
        EXPECT_EQ(r.out, "") << script;
    }
}

TEST_F(ScriptRunTest, AGivenFrameCountCutsTheScriptShort) {
    // An explicit frame count wins over the script's length: ten frames are too few for a
    // one-second wait, and the unfinished step counts as a failure.
    options.frames = 10;
    const auto r = Run("wait 1\n");
    EXPECT_EQ(r.rc, 3);
    EXPECT_EQ(r.err, "script: line 1: the run ended after 10 frames, before this step was done\n");
}

TEST_F(ScriptRunTest, TheWallClockStartsAtNowAndRunsOnWithTheFrames) {
    using namespace std::chrono;
    options.now = local_days{2026y / March / 1} + 8h;
    engine::WallClock::TimePoint seen{};
    // Read through the hook because the run's clock is gone once the application has been
    // destroyed.
    after = [&](Application&) { seen = engine::WallClock::Now(); };
    const auto r = Run("wait 2\nclock 60\n");
    EXPECT_EQ(r.rc, 0) << r.err;
    // The wait lets two seconds pass and the clock step jumps sixty more: 08:00:00 becomes
    // 08:01:02.
    EXPECT_EQ(seen, *options.now + 2s + 60s);
    EXPECT_NE(engine::WallClock::Now(), seen);  // the run's end gives the system's clock back
}

TEST_F(ScriptRunTest, WithAutoplayTheBotPlaysTheBattleTheScriptStarts) {
    options.autoplay = true;
    // The script only walks the menus; its last tap starts the battle and the bot takes over. Each
    // new panel or button is waited for before it is tapped, as a tap on something inactive fails
    // the script.
    const auto r =
        Run("wait-for StartPanel.btnPlay\ntap StartPanel.btnPlay\n"
            "wait-for WeaponPanel.btnPlay\ntap WeaponPanel.btnPlay\n"
            "wait-for LevelPanel.btnSceneNext\ntap LevelPanel.btnSceneNext\n"
            "wait-for LevelPanel.btnMode0\ntap LevelPanel.btnMode0\ntap LevelPanel.btnPlay\n");
    EXPECT_EQ(r.rc, 0) << r.err;
    // Standard output carries the battle's result alone; the script's report goes with the log.
    ASSERT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
    const auto result = nlohmann::json::parse(r.out);
    EXPECT_EQ(result["map"], 0);
    EXPECT_EQ(result["mode"], "Kill");
    EXPECT_EQ(result["level"], 1);
    // Searched for rather than compared whole, since log lines share standard error with the
    // report.
    EXPECT_NE(r.err.find("script: ok, 9 steps\n"), std::string::npos) << r.err;
}

TEST(ScriptOptionsTest, NowMustBeARealMomentAndAScriptKeepsAutoplayOffTheDefaultMap) {
    Options options;
    const char* good[] = {"tidefront", "--autoplay", "--script", "/dev/null", "--now", "2026-12-25T10:00:00"};
    // An empty result means the options were accepted; a value means the program should stop.
    EXPECT_FALSE(ParseOptions(6, const_cast<char**>(good), options));
    EXPECT_FALSE(options.map);
    EXPECT_TRUE(options.now);
    Options other;
    // Wrong twice over: a space in place of the T, and no seconds.
    const char* bad[] = {"tidefront", "--now", "2026-12-25 10:00"};
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_NE(ParseOptions(3, const_cast<char**>(bad), other), std::nullopt);
    testing::internal::GetCapturedStdout();
    const auto err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("YYYY-MM-DDTHH:MM:SS"), std::string::npos) << err;
}

}  // namespace
}  // namespace tf::app
