// A window opened on a thread of its own is drawn into by the thread that takes it, and opening
// it starts no other process: a child forked while the start-up's workers allocate can hang
// before it runs anything.

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/FileReplace.h"
#include "engine/io/Picture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VirtualDisplay.h"
#include "engine/render/WindowOpening.h"
#include "support/EnvVar.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>

using namespace engine;

namespace {

TEST(WindowOpeningTest, TheTakerDrawsInTheWindowOpenedAside) {
    if (!VirtualDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed";
    std::string error;
    const auto display = VirtualDisplay::Start(640, 480, &error);
    ASSERT_TRUE(display) << error;
    Log::SetConsole(false);

    WindowOpening opening({"opened aside", 160, 90, false, false});
    World world;
    Camera* camera = world.CreateObject("Camera").AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {1, 0, 0, 1};

    const auto window = opening.Take(&error);
    ASSERT_TRUE(window) << error;
    EXPECT_FALSE(opening.Take());
    auto& render = world.AddSystem(std::make_unique<RenderSystem>(world, *window));
    ASSERT_TRUE(render.ok());
    const tf_test::TempFolder folder("tf_window_opening_");
    ASSERT_TRUE(render.SaveScreenshot(folder.path() / "shot.png"));
    const auto bytes = io::ReadWholeFile(folder.path() / "shot.png", 1u << 20);
    const auto picture = bytes ? io::DecodePicture(*bytes) : std::nullopt;
    ASSERT_TRUE(picture);
    const std::uint8_t* centre = &picture->rgba[(static_cast<std::size_t>(picture->height / 2) * picture->width +
                                                 static_cast<std::size_t>(picture->width / 2)) *
                                                4];
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 0);
    EXPECT_EQ(centre[2], 0);
}

// Forks this process made since the counter was installed (counted in the forking parent). SDL
// reaches for the session bus once a process, at its first start: CTest runs each test alone.
std::atomic<int> forks{0};

TEST(WindowOpeningTest, AWindowOpensOnAVirtualDisplayWithoutForkingAChild) {
    if (!VirtualDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed";
    tf_test::EnvVar bus("DBUS_SESSION_BUS_ADDRESS");
    bus.Clear();  // no desktop session, as on a build machine
    std::string error;
    const auto display = VirtualDisplay::Start(640, 480, &error);
    ASSERT_TRUE(display) << error;
    Log::SetConsole(false);
    ASSERT_EQ(pthread_atfork([] { ++forks; }, nullptr, nullptr), 0);

    WindowOpening opening({"opened aside", 160, 90, false, false});
    ASSERT_TRUE(opening.Take(&error)) << error;
    EXPECT_EQ(forks, 0);
}

}  // namespace
