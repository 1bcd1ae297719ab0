// A scene that cannot be loaded: a run that plays itself stops at once naming the file; a
// player is taken back to the menu and told.

#include "app/Application.h"
#include "app/ExitCode.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/VirtualDisplay.h"
#include "engine/ui/Text.h"
#include "support/TempFolder.h"
#include "ui/MessageWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tf::app {
namespace {

namespace fs = std::filesystem;

class SceneFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        // Each test works on its own copy of the content tree, so Write can overwrite scenes or
        // the build list without touching the shared content folder.
        fs::copy(TF_CONTENT_DIR, content, fs::copy_options::recursive);
        options.dataDir = folder.path() / "data";
        options.contentDir = content;
        options.seed = 3;
        options.map = 0;
    }
    void TearDown() override { engine::Log::SetConsole(true); }
    void Write(const std::string& file, const std::string& text) { std::ofstream(content / file) << text; }

    // Must stay declared above content: members are initialised in declaration order, and content
    // is built from this folder's path.
    tf_test::TempFolder folder{"tf_scene_failure_"};
    const fs::path content = folder.path() / "content";
    Options options;
};

TEST_F(SceneFailureTest, ABrokenBattleSceneStopsAnAutoplayedRunAtOnceNamingTheFile) {
    // The text is valid JSON, so loading gets past the parser and fails on the component type
    // instead.
    Write("scenes/0.json", R"({"objects": [{"name": "GameMgr", "components": [{"type": "NoSuchPart"}]}]})");
    options.headless = true;
    options.autoplay = true;
    engine::LogCapture log;
    ::testing::internal::CaptureStdout();
    const int rc = Application(options).Run();
    // An autoplayed battle reports its result on standard output; a run that never got its battle
    // must leave that empty.
    EXPECT_TRUE(::testing::internal::GetCapturedStdout().empty());
    EXPECT_EQ(rc, kExitFailed);
    EXPECT_TRUE(log.ContainsSubstring("the scene \"0\" could not be loaded: scenes/0.json"));
    // The time-limit message would mean the run idled on without a scene until it was cut off.
    EXPECT_FALSE(log.ContainsSubstring("did not end within"));
}

TEST_F(SceneFailureTest, AMissingMapStopsAHeadlessRun) {
    // Scene files stay as copied; dropping "0" from the build list alone is enough to make the
    // load fail.
    Write("build.json", R"({"scenes": ["Menu"]})");
    options.headless = true;
    options.frames = 6000;
    engine::LogCapture log;
    EXPECT_EQ(Application(options).Run(), kExitFailed);
    EXPECT_TRUE(log.ContainsSubstring("the scene \"0\" could not be loaded: it is not in the build list"));
    EXPECT_FALSE(log.ContainsSubstring("headless run finished"));
}

TEST_F(SceneFailureTest, AWindowedRunReturnsToTheMenuWithAToast) {
    if (!engine::VirtualDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed";
    std::string error;
    auto display = engine::VirtualDisplay::Start(854, 480, &error);
    ASSERT_TRUE(display) << error;
    // Malformed JSON this time, so the load already fails in parsing.
    Write("scenes/0.json", "{ not json");
    options.ads = "none";  // no advertisement before the battle loads
    options.frames = 60;
    // Kept as a named object because the active scene is read from its world after Run returns.
    Application app(options);
    EXPECT_EQ(app.Run(), kExitDone);
    EXPECT_EQ(app.world().activeScene().name, "Menu");
    ASSERT_TRUE(MessageWindow::Instance);
    EXPECT_EQ(MessageWindow::Instance->txt->text, Application::kSceneFailedMessage);
}

}  // namespace
}  // namespace tf::app
