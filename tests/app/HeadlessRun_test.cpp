/*
 * Starts the application without a window for a fixed number of frames, each time on a fresh
 * temporary data folder. One test compares everything a first start stores with an exact list; the
 * other checks that a start scene that does not exist makes the run fail.
 */
#include "app/Application.h"
#include "engine/core/Log.h"
#include "engine/io/PrefsStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace tf::app {
namespace {

TEST(HeadlessRunTest, FirstStartWritesExactlyTheFirstStartKeys) {
    engine::Log::SetConsole(false);
    const tf_test::TempFolder folder("tf_run_");
    // Not made beforehand: the run makes its own data folder.
    const auto dir = folder.path() / "data";
    Options options;
    options.headless = true;
    options.dataDir = dir;
    options.seed = 1;
    options.frames = 30;
    {
        // Set up before the application so that it is listening for the whole run, including the
        // closing message checked below.
        engine::LogCapture log;
        Application app(options);
        EXPECT_EQ(app.Run(), 0);
        EXPECT_TRUE(log.Contains("headless run finished after 30 frames in scene \"Menu\""));
    }
    auto store = engine::io::PrefsStore::OpenIn(dir);
    std::map<std::string, std::string> rows;
    // The type is joined to the value, so a flag stored as another type fails even if its text is
    // the same.
    for (const auto& e : store->Entries()) rows[e.key] = e.type + ":" + e.value;
    const std::map<std::string, std::string> expected = {{"CONST_FIRST", "string:false"},
                                                         {"CONST_LOCKED0", "string:false"},
                                                         {"CONST_LOCKED1", "string:false"},
                                                         {"CONST_LOCKED2", "string:false"},
                                                         {"CONST_LOCKED3", "string:false"},
                                                         {"CONST_WEAPON_EQUAK", "string:true"},
                                                         {"CONST_WEAPON_EQUZB26", "string:true"},
                                                         {"CONST_WEAPON_LOCKEDAK", "string:false"},
                                                         {"CONST_WEAPON_LOCKEDZB26", "string:false"}};
    // Whole maps are compared, so an extra key fails just as a missing one does. A new key written
    // at first start has to be added to the list.
    EXPECT_EQ(rows, expected);
}

TEST(HeadlessRunTest, UnknownStartSceneFailsWithAnExitCode) {
    engine::Log::SetConsole(false);
    const tf_test::TempFolder folder("tf_run_");
    const auto dir = folder.path() / "data";
    Options options;
    options.headless = true;
    options.dataDir = dir;
    options.scene = "NoSuchScene";
    // Keeps the run to a single frame should the scene be accepted after all.
    options.frames = 1;
    Application app(options);
    EXPECT_NE(app.Run(), 0);
}

}  // namespace
}  // namespace tf::app
