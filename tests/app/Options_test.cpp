/*
 * Checks how command lines become Options. The table of refused lines runs through one
 * parameterised test, which expects a nonzero exit code and an error that names the option. The
 * other tests expect no exit code and look at the values that were stored.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tf::app {
namespace {

struct Refused {
    std::vector<std::string> args;
    std::string said;  // part of the message on standard error
};

class RefusedOptionTest : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedOptionTest, IsRefusedWithAMessageNamingIt) {
    // The program's name takes the first place, as in a real argv, so the rows of the table leave
    // it out.
    std::vector<std::string> words{"tidefront"};
    words.insert(words.end(), GetParam().args.begin(), GetParam().args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of words, so words must be complete before this loop
    // and must not change until parsing is done.
    for (auto& w : words) argv.push_back(w.data());
    Options options;
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    const auto code = ParseOptions(static_cast<int>(argv.size()), argv.data(), options);
    ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Stops the test here if the line was accepted, because the next check reads the code out of
    // the optional.
    ASSERT_TRUE(code.has_value());
    EXPECT_NE(*code, 0);
    EXPECT_NE(err.find(GetParam().said), std::string::npos) << err;
}

// The time limits cover different traps: 1e30 is finite but too large, and nan is neither below
// nor above any bound, so a test for being outside the range would miss it. The level does not fit
// in 32 bits, and "854" alone lacks its height.
INSTANTIATE_TEST_SUITE_P(Options, RefusedOptionTest,
                         ::testing::Values(Refused{{"--max-seconds", "1e30"}, "--max-seconds"},
                                           Refused{{"--max-seconds", "nan"}, "--max-seconds"},
                                           Refused{{"--max-seconds", "inf"}, "--max-seconds"},
                                           Refused{{"--max-seconds", "-5"}, "--max-seconds"},
                                           Refused{{"--max-seconds", "0"}, "--max-seconds"},
                                           Refused{{"--data-dir", ""}, "--data-dir"},
                                           Refused{{"--seed", "-1"}, "--seed"},
                                           Refused{{"--level", "99999999999"}, "--level"},
                                           Refused{{"--window-size", "854"}, "--window-size"},
                                           Refused{{"--window-size", "0", "480"}, "--window-size"}));

TEST(OptionsTest, AFiniteTimeLimitInRangeIsTaken) {
    Options options;
    const char* args[] = {"tidefront", "--max-seconds", "120.5", "--data-dir", "saves"};
    EXPECT_FALSE(ParseOptions(5, const_cast<char**>(args), options));
    // 120.5 has an exact binary form, so comparing for equality is sound.
    EXPECT_EQ(options.maxSeconds, 120.5);
    EXPECT_EQ(options.dataDir, "saves");
}

TEST(OptionsTest, TheWindowSizeIsWidthThenHeight) {
    Options options;
    // The default is checked first, which shows that the size below comes from the arguments.
    EXPECT_EQ(options.windowSize, (std::vector<int>{1280, 720}));
    const char* args[] = {"tidefront", "--window-size", "2520", "1080"};
    EXPECT_FALSE(ParseOptions(4, const_cast<char**>(args), options));
    EXPECT_EQ(options.windowSize, (std::vector<int>{2520, 1080}));
}

}  // namespace
}  // namespace tf::app
