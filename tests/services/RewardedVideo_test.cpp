/*
 * Runs GameManager::GetFreeCoint against three scripted ad networks and checks which one shows its
 * video, what is paid and what is logged. Each case builds its own AdsRig, scripts the networks,
 * spawns the advertising object, seeds the draws and only then asks for the coins. The payment is
 * read from the rig's recording receiver after game time has been stepped on.
 */
#include "support/AdsRig.h"

#include "services/GameManager.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace tf::testing {
namespace {

using ads::AdBehaviour;
using ads::VideoEnd;

struct Network {
    bool ready = false;
    VideoEnd end = VideoEnd::Completed;
};

struct Case {
    const char* name;
    // Results of the successive Range(0, 2) draws that pick the network asked first: 1 is
    // secondary, 0 then 1 is primary, 0 then 0 is video.
    std::initializer_list<int> draws;
    Network primary, secondary, video;
    const char* shownBy;  // empty: nothing is shown
    std::vector<int> paid;
};

AdBehaviour Rewarded(const Network& n) { return AdBehaviour{n.ready, 0, 1.0f, n.end}; }

// Needs the level and the whole text to match in one entry; part of a line is not enough.
bool Logged(const engine::LogCapture& log, engine::LogLevel level, const std::string& line) {
    return std::any_of(log.Entries().begin(), log.Entries().end(),
                       [&](const engine::LogEntry& e) { return e.level == level && e.message == line; });
}

TEST(RewardedVideoTest, FreeCoinsPayFiveThousandForAWatchedVideoFromWhicheverNetworkHasOne) {
    const Network ready{true}, none{};
    const Case cases[] = {
        {"secondary first, ready", {1}, ready, ready, ready, "secondary", {5000}},
        {"secondary first, then video", {1}, ready, none, ready, "video", {5000}},
        {"secondary first, then primary", {1}, ready, none, none, "primary", {5000}},
        {"primary first", {0, 1}, ready, ready, ready, "primary", {5000}},
        {"primary first, then video", {0, 1}, none, ready, ready, "video", {5000}},
        {"video first", {0, 0}, ready, ready, ready, "video", {5000}},
        {"video first, then primary", {0, 0}, ready, ready, none, "primary", {5000}},
        {"primary skipped", {0, 1}, {true, VideoEnd::Skipped}, none, none, "primary", {}},
        {"secondary skipped", {1}, none, {true, VideoEnd::Skipped}, none, "secondary", {}},
        {"nothing ready", {0, 1}, none, none, none, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsRig rig;
        rig.primaryScript->rewardedVideo = Rewarded(c.primary);
        rig.secondaryScript->rewardedVideo = Rewarded(c.secondary);
        rig.videoScript->rewardedVideo = Rewarded(c.video);
        rig.SpawnAdsObject();
        // Seeded after the spawn, whose frame could otherwise use up draws meant for the call
        // below.
        SeedDraws(c.draws);
        GameManager::GetFreeCoint();

        // Front() is read only while something is showing, so the case with no network ready never
        // touches it.
        EXPECT_EQ(rig.display().IsShowing() ? rig.display().Front()->network : "", c.shownBy);
        EXPECT_TRUE(rig.coins->paid.empty()) << "paid only once the video has been watched";
        rig.Seconds(1.5);
        // Compares the whole list, so a second payment, {5000, 5000}, would fail as surely as a
        // missing one.
        EXPECT_EQ(rig.coins->paid, c.paid);
    }
}

TEST(RewardedVideoTest, VideoServiceVideoSkippedOrFailedPaysNothingAndSaysSo) {
    struct Outcome {
        VideoEnd end;
        engine::LogLevel level;
        const char* line;
    };
    for (const Outcome o : {Outcome{VideoEnd::Skipped, engine::LogLevel::Warning, "Video was skipped."},
                            Outcome{VideoEnd::Failed, engine::LogLevel::Error, "Video failed to show."}}) {
        SCOPED_TRACE(o.line);
        AdsRig rig;
        // Has to exist before the video runs, since the expected line is looked up in its entries.
        engine::LogCapture log;
        rig.videoScript->rewardedVideo = Rewarded({true, o.end});
        rig.SpawnAdsObject();
        // Two zeros make the video service first choice; the other two scripts keep the rig's
        // default of nothing ready.
        SeedDraws({0, 0});
        GameManager::GetFreeCoint();
        rig.Seconds(1.5);
        EXPECT_TRUE(rig.coins->paid.empty());
        EXPECT_TRUE(Logged(log, o.level, o.line));
    }
}

}  // namespace
}  // namespace tf::testing
