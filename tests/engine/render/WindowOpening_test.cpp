// A window opened on a thread of its own is drawn into by the thread that takes it.

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/FileReplace.h"
#include "engine/io/Picture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VirtualDisplay.h"
#include "engine/render/WindowOpening.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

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

}  // namespace
