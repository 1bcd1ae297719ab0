/*
 * Checks how a ScreenJoystick turns a pointer into a knob offset and an axis, first through
 * scripted pointers and then by calling its drag and release methods directly. The joystick sits
 * on the base image and moves a child knob. Screen y grows downwards while the offset's y grows
 * upwards, so the vertical sign flips between the two.
 */
#include "support/UiTestWorld.h"

#include "platform/ScreenJoystick.h"

#include <cmath>

namespace tf::testing {
namespace {

using namespace engine;

class ScreenJoystickTest : public UiTest {
protected:
    // A 200-unit base centred at (200, 300) with its knob; the joystick takes pointers itself.
    ScreenJoystickTest() {
        Image& base = MakeImage(canvas, "joystick", {0, 0}, {200, 300}, {200, 200});
        joystick = base.gameObject().AddComponent<ScreenJoystick>();
        joystick->KnobRadius = 50;
        knob = &MakeImage(base.gameObject(), "knob", {0.5f, 0.5f}, {0, 0}, {40, 40});
        // The knob lies over the middle of the base; left as a raycast target it could take the
        // press meant for the joystick.
        knob->raycastTarget = false;
        joystick->knob = &knob->rectTransform();
    }
    Object& canvas = MakeCanvas();
    ScreenJoystick* joystick = nullptr;
    Image* knob = nullptr;
    static constexpr Vector2 kCentre{200, 300};
};

TEST_F(ScreenJoystickTest, KnobFollowsThePointerWithinTheRadius) {
    pointers.Down(0, kCentre + Vector2{30, 0});
    Frame();
    EXPECT_EQ(joystick->KnobOffset, Vector2(30, 0));
    EXPECT_EQ(knob->rectTransform().screenPosition(), kCentre + Vector2(30, 0));
    pointers.Move(0, kCentre + Vector2{0, -200});  // far up: y is up for the stick
    Frame();
    EXPECT_EQ(joystick->KnobOffset, Vector2(0, 50));
    EXPECT_EQ(joystick->Axis(), Vector2(0, 1));
    pointers.Move(0, kCentre + Vector2{-300, 400});
    Frame();
    // The pull (-300, 400) is 500 long and is cut to the radius of 50: offset (-30, -40), axis
    // (-0.6, -0.8).
    EXPECT_NEAR(std::hypot(joystick->KnobOffset.x, joystick->KnobOffset.y), 50, 1e-4f);
    EXPECT_NEAR(joystick->Axis().x, -0.6f, 1e-5f);
    EXPECT_NEAR(joystick->Axis().y, -0.8f, 1e-5f);
    pointers.Up(0, kCentre + Vector2{-300, 400});
    Frame();
    EXPECT_EQ(joystick->KnobOffset, Vector2(0, 0));
    EXPECT_EQ(knob->rectTransform().screenPosition(), kCentre);
}

TEST_F(ScreenJoystickTest, FollowsOnlyTheFirstPointerUntilItLetsGo) {
    joystick->DragKnob({4, kCentre + Vector2{10, 0}, {0, 0}, kCentre});
    joystick->DragKnob({5, kCentre + Vector2{0, 10}, {0, 0}, kCentre});
    EXPECT_EQ(joystick->KnobOffset, Vector2(10, 0));
    // Pointer 5 was ignored while 4 was tracked, so its release changes nothing; it can move the
    // knob once 4 has let go.
    joystick->ReleaseKnob({5, kCentre, {0, 0}, kCentre});
    EXPECT_EQ(joystick->trackedPointer(), 4);
    joystick->ReleaseKnob({4, kCentre, {0, 0}, kCentre});
    EXPECT_FALSE(joystick->trackedPointer());
    joystick->DragKnob({5, kCentre + Vector2{0, 10}, {0, 0}, kCentre});
    EXPECT_EQ(joystick->KnobOffset, Vector2(0, -10));
    joystick->CenterKnob();
    EXPECT_EQ(joystick->KnobOffset, Vector2(0, 0));
    EXPECT_FALSE(joystick->trackedPointer());
}

}  // namespace
}  // namespace tf::testing
