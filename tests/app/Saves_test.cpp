// The saves of a run: one copy of the game per data folder, and a reward that did not reach the
// store reported as such.

#include "app/Application.h"
#include "app/ExitCode.h"
#include "app/RunSaves.h"
#include "core/Data.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolderLock.h"
#include "engine/io/PrefsStore.h"
#include "engine/render/VirtualDisplay.h"
#include "engine/ui/Text.h"
#include "support/TempFolder.h"
#include "ui/MessageWindow.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

// Last: Xlib's macros (None, True, Status) would clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

extern char** environ;

namespace tf::app {
namespace {

namespace fs = std::filesystem;

std::string Stored(const fs::path& dir, const std::string& key) {
    auto store = engine::io::PrefsStore::OpenIn(dir);
    for (const auto& e : store->Entries())
        if (e.key == key) return e.value;
    return {};
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// One copy of the game started as a player would, its output going to files.
class GameProcess {
public:
    GameProcess(const std::vector<std::string>& args, const fs::path& out, const fs::path& err) {
        std::vector<std::string> words{TF_GAME_BINARY};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid_, TF_GAME_BINARY, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~GameProcess() {
        if (Running()) {
            kill(pid_, SIGKILL);
            Wait();
        }
    }
    // The exit status; -1 when it did not start or did not exit normally.
    int Wait() {
        int status = 0;
        const pid_t pid = pid_;
        pid_ = -1;
        if (pid <= 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }
    bool Running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

private:
    pid_t pid_ = -1;
};

TEST(SavesTest, CopiesStartedTogetherOnOneDataFolderLeaveOneBattleAndItsRewardNoneLost) {
    const tf_test::TempFolder folder("tf_saves_");
    const fs::path dir = folder.path() / "data";
    constexpr int kCopies = 4;
    std::vector<std::unique_ptr<GameProcess>> copies;
    for (int i = 0; i < kCopies; ++i) {
        const auto n = std::to_string(i);
        copies.push_back(std::make_unique<GameProcess>(
            std::vector<std::string>{"--headless", "--autoplay", "--data-dir", dir.string(), "--seed", n},
            folder.path() / ("out" + n), folder.path() / ("err" + n)));
    }
    int played = 0, refused = 0, reward = 0;
    for (int i = 0; i < kCopies; ++i) {
        const auto n = std::to_string(i);
        const int code = copies[static_cast<std::size_t>(i)]->Wait();
        if (code == kExitDone) {
            ++played;
            reward = nlohmann::json::parse(ReadAll(folder.path() / ("out" + n)))["RewardCoins"];
        } else {
            EXPECT_EQ(code, kExitFolderInUse);
            ++refused;
            EXPECT_TRUE(ReadAll(folder.path() / ("out" + n)).empty());
            const std::string err = ReadAll(folder.path() / ("err" + n));
            EXPECT_NE(err.find("the data folder " + dir.string() + " is in use by another copy of the game"),
                      std::string::npos)
                << err;
        }
    }
    EXPECT_EQ(played, 1);
    EXPECT_EQ(refused, kCopies - 1);
    EXPECT_EQ(Stored(dir, "CONST_COINS"), std::to_string(Data::PlayerCoins + reward));

    // The folder is free again once the copy that held it has ended.
    GameProcess next({"--headless", "--autoplay", "--data-dir", dir.string(), "--seed", "9"}, folder.path() / "out",
                     folder.path() / "err");
    ASSERT_EQ(next.Wait(), kExitDone) << ReadAll(folder.path() / "err");
    const int second = nlohmann::json::parse(ReadAll(folder.path() / "out"))["RewardCoins"];
    EXPECT_EQ(Stored(dir, "CONST_COINS"), std::to_string(Data::PlayerCoins + reward + second));
}

// A top-level window of the X server with the given title, searched until the deadline;
// None when none shows in time.
Window WindowTitled(Display* x, const std::string& title, std::chrono::seconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < deadline) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        Window found = None;
        if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && found == None; ++i) {
                // The name as UTF-8 or Latin-1 text: the same bytes for a title in ASCII.
                XTextProperty name{};
                if (XGetWMName(x, children[i], &name) && name.value) {
                    if (title == std::string(reinterpret_cast<const char*>(name.value), name.nitems))
                        found = children[i];
                    XFree(name.value);
                }
            }
            if (children) XFree(children);
        }
        if (found != None) return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return None;
}

// A player presses a key on the window that has the keyboard.
void PressKey(Display* x, Window window, KeySym key) {
    for (const int type : {KeyPress, KeyRelease}) {
        XEvent event{};
        event.xkey.type = type;
        event.xkey.display = x;
        event.xkey.window = window;
        event.xkey.root = DefaultRootWindow(x);
        event.xkey.keycode = XKeysymToKeycode(x, key);
        event.xkey.same_screen = True;
        XSendEvent(x, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
    XFlush(x);
}

// A player who starts the game on a folder another copy holds is told so in a box of its own
// that waits to be read; the game then ends without opening the menu.
TEST(SavesTest, AWindowedCopyOnAFolderInUseSaysSoInAMessageBoxAndEndsWhenItIsClosed) {
    if (!engine::VirtualDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed";
    std::string error;
    auto display = engine::VirtualDisplay::Start(854, 480, &error);
    ASSERT_TRUE(display) << error;
    const tf_test::TempFolder folder("tf_saves_");
    const fs::path dir = folder.path() / "data";
    auto held = engine::io::DataFolderLock::Claim(dir, &error);
    ASSERT_TRUE(held) << error;

    GameProcess game({"--data-dir", dir.string()}, folder.path() / "out", folder.path() / "err");
    Display* x = XOpenDisplay(display->display().c_str());
    ASSERT_NE(x, nullptr);
    const Window box = WindowTitled(x, "Tidefront", std::chrono::seconds(60));
    ASSERT_NE(box, None) << ReadAll(folder.path() / "err");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(game.Running()) << "the box waits for the player";
    PressKey(x, box, XK_Return);
    EXPECT_EQ(game.Wait(), kExitFolderInUse);
    XCloseDisplay(x);
    const std::string err = ReadAll(folder.path() / "err");
    EXPECT_NE(err.find("the data folder " + dir.string() + " is in use by another copy of the game"), std::string::npos)
        << err;
    EXPECT_FALSE(fs::exists(dir / "prefs.db")) << "nothing of the other copy's saves is touched";
}

// Another program holds the store's write lock for the whole run: nothing the run changes is saved.
TEST(SavesTest, ARewardThatCouldNotBeSavedIsReportedByTheResultLineTheExitCodeAndTheToast) {
    engine::Log::SetConsole(false);
    const tf_test::TempFolder folder("tf_saves_");
    const fs::path dir = folder.path() / "data";
    engine::io::PrefsStore::OpenIn(dir)->SetInt("CONST_COINS", 3100);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    Options options;
    options.headless = true;
    options.dataDir = dir;
    options.seed = 4;
    options.map = 0;
    options.autoplay = true;
    ::testing::internal::CaptureStdout();
    int rc = 0;
    std::string toast;
    {
        Application app(options);
        rc = app.Run();
        if (MessageWindow* window = MessageWindow::Instance.Get(); window && window->txt) toast = window->txt->text;
    }
    const std::string out = ::testing::internal::GetCapturedStdout();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(rc, kExitNotSaved);
    const auto result = nlohmann::json::parse(out);
    EXPECT_EQ(result["saved"], false);
    EXPECT_EQ(toast, RunSaves::kNotSavedMessage);
    EXPECT_EQ(Stored(dir, "CONST_COINS"), "3100");
}

}  // namespace
}  // namespace tf::app
