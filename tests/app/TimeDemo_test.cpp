/*
 * Checks the figures a timed run reports, from frame times and crowd counts fed in by hand, and
 * the options that set such a run up. Expected lines are compared as exact text, so a change in
 * rounding or wording shows up here.
 */
#include "app/TimeDemo.h"
#include "app/Options.h"

#include <gtest/gtest.h>

#include <regex>

namespace tf::app {
namespace {

TEST(TimeDemoTest, LineSumsTheFramesAndTakesTheNearestRankPercentile) {
    TimeDemo demo;
    // 19 frames of 10 ms and one of 110 ms: 300 ms in all; the 95th percentile is the 19th.
    for (int i = 0; i < 19; ++i) demo.AddFrame(0.010);
    demo.AddFrame(0.110);
    // 20 / 0.30 gives 66.7. The slow frame ranks 20th, just past the percentile, so it shows in
    // fps but not in p95.
    EXPECT_EQ(demo.ResultLine(), "frames=20 seconds=0.30 fps=66.7 p95_ms=10.0");
    // With no frames added, the averages come out as zero instead of dividing by zero.
    EXPECT_EQ(TimeDemo().ResultLine(), "frames=0 seconds=0.00 fps=0.0 p95_ms=0.0");
    demo.AddCrowd(8, 1, 3);
    demo.AddCrowd(6, 3, 4);
    // Means over the two samples: (8 + 6) / 2, (1 + 3) / 2 and (3 + 4) / 2.
    EXPECT_EQ(demo.CrowdLine(), "soldiers=7.0 tanks=2.0 cars=3.5");
    EXPECT_EQ(TimeDemo().CrowdLine(), "soldiers=0.0 tanks=0.0 cars=0.0");
    // Memory use differs between machines, so only the form is checked.
    EXPECT_TRUE(std::regex_match(TimeDemo::PeakMemoryLine(), std::regex(R"(peak_mib=[0-9]+\.[0-9])")))
        << TimeDemo::PeakMemoryLine();
}

TEST(TimeDemoTest, DefaultsToTheBusyBattleUnlessGivenAndChecksTheQualityName) {
    Options options;
    const char* args[] = {"tidefront", "--timedemo", "--quality", "low"};
    ASSERT_FALSE(ParseOptions(4, const_cast<char**>(args), options));
    EXPECT_TRUE(options.autoplay);
    EXPECT_EQ(options.map, Options::kTimedemoMap);
    EXPECT_EQ(options.mode, Options::kTimedemoMode);
    EXPECT_EQ(options.level, Options::kTimedemoLevel);
    EXPECT_EQ(options.seed, 1u);
    EXPECT_EQ(options.frames, Options::kTimedemoFrames);
    EXPECT_EQ(options.quality, "low");

    // Values given on the command line must win over the demo's defaults.
    Options given;
    const char* chosen[] = {"tidefront", "--timedemo", "--map",  "0", "--mode",   "Kill",
                            "--level",   "3",          "--seed", "9", "--frames", "50"};
    ASSERT_FALSE(ParseOptions(12, const_cast<char**>(chosen), given));
    EXPECT_EQ(given.map, 0);
    EXPECT_EQ(given.mode, "Kill");
    EXPECT_EQ(given.level, 3);
    EXPECT_EQ(given.seed, 9u);
    EXPECT_EQ(given.frames, 50);

    Options wrong;
    const char* ultra[] = {"tidefront", "--quality", "ultra"};
    // Captured and dropped to keep the refusal's output out of the test log.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(ParseOptions(3, const_cast<char**>(ultra), wrong));
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace tf::app
