/*
 * Opens two ads in the rig's display and taps the overlay's close button with scripted fingers.
 * The ads stack with the last opened in front, and a tap on the button closes that one alone and
 * runs its callback. The UI and input systems are added before the ads object is spawned.
 */
#include "platform/ads/DesktopAdOverlay.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointers.h"
#include "engine/ui/UiSystem.h"
#include "support/AdsRig.h"

#include <gtest/gtest.h>

namespace tf::testing {
namespace {

TEST(DesktopAdOverlayTest, TappingCloseClosesOnlyTheAdInFront) {
    AdsRig rig;
    auto& ui = rig.world->AddSystem(std::make_unique<engine::UiSystem>(*rig.world));
    rig.world->AddSystem(std::make_unique<engine::InputSystem>());
    rig.SpawnAdsObject();
    int firstClosed = 0, secondClosed = 0;
    rig.display().Open("primary", ads::AdFormat::Interstitial, std::nullopt, [&] { ++firstClosed; });
    // The 30 second limit is far from over after two frames, so the tap is what closes this ad.
    rig.display().Open("video", ads::AdFormat::RewardedVideo, 30.0f, [&] { ++secondClosed; });
    rig.Frames(2);

    const engine::Vector2 screen = ui.screenSize();
    const engine::Rect close = ads::DesktopAdOverlay::CloseButtonRect(screen.x, screen.y);
    engine::ScriptedPointers fingers(*rig.world);
    fingers.Tap({close.x + close.width / 2, close.y + close.height / 2});
    fingers.Step();
    EXPECT_EQ(secondClosed, 1);
    EXPECT_EQ(firstClosed, 0);
    ASSERT_TRUE(rig.display().IsShowing());

    fingers.Tap({screen.x / 2, screen.y / 2});  // the picture itself closes nothing
    EXPECT_EQ(firstClosed, 0);
    fingers.Tap({close.x + close.width / 2, close.y + close.height / 2});
    fingers.Step();
    EXPECT_EQ(firstClosed, 1);
    EXPECT_FALSE(rig.display().IsShowing());
}

}  // namespace
}  // namespace tf::testing
