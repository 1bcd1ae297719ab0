/*
 * Checks how bindings turn raw device state into what a game asks for: a move vector, a look
 * delta, held fire and named actions. Tests inject device input, then query the mapping, which
 * reads the static Input at the time of the call. Frame() separates a press from a hold and clears
 * the mouse and wheel deltas, so its place between the calls decides the results. Tests that loop
 * over cases call Input::Reset() first, so that no case inherits the keys or sticks of the one
 * before.
 */
#include "InputTest.h"

#include "engine/input/InputMapping.h"

#include <cmath>
#include <initializer_list>

namespace engine::testing {
namespace {

// The mapping is built anew for each test with six actions of up to two keys and a gamepad button.
// Key::Count fills the second key's place where an action has just one.
class InputMappingTest : public InputTest {
protected:
    // Presses the keys without releasing them; they stay down until the next Input::Reset().
    void Hold(std::initializer_list<Key> keys) {
        for (Key k : keys) Input::InjectKey(k, true);
    }
    // Actions named by the caller, as the game binds its touch buttons.
    InputMapping mapping{InputBindings{.actions = {{"Jump", {Key::Space, Key::Count, GamepadButton::A}},
                                                   {"Crouch", {Key::C, Key::LeftControl, GamepadButton::B}},
                                                   {"Aim", {Key::E, Key::Count, GamepadButton::LeftTrigger}},
                                                   {"Reload", {Key::R, Key::Count, GamepadButton::X}},
                                                   {"SwitchWeapon", {Key::Q, Key::Tab, GamepadButton::Y}},
                                                   {"Grenade", {Key::G, Key::Count, GamepadButton::RightShoulder}}}}};
};

struct MoveCase {
    std::initializer_list<Key> keys;
    Vector2 stick;  // device axes: y down
    Vector2 expected;
};

TEST_F(InputMappingTest, KeysAndLeftStickGiveTheMoveVector) {
    // W and D together would give (1, 1), of length 1.414. Scaled to length 1, each part is the
    // root of 0.5, about 0.707, so a diagonal is no faster than a straight move.
    const float d = std::sqrt(0.5f);
    const MoveCase cases[] = {
        {{}, {0, 0}, {0, 0}},
        {{Key::W}, {0, 0}, {0, 1}},
        {{Key::S}, {0, 0}, {0, -1}},
        {{Key::A, Key::D}, {0, 0}, {0, 0}},
        {{Key::W, Key::D}, {0, 0}, {d, d}},
        {{Key::UpArrow}, {0, 0}, {0, 1}},
        {{}, {0, -1}, {0, 1}},       // stick pushed up
        {{}, {0.1f, 0}, {0, 0}},     // inside the dead zone
        {{}, {0.6f, 0}, {0.5f, 0}},  // (0.6 - 0.2) / 0.8
        {{Key::D}, {1, 0}, {1, 0}},  // never longer than 1
    };
    for (const MoveCase& c : cases) {
        Input::Reset();
        Hold(c.keys);
        Input::InjectGamepadAxis(GamepadAxis::LeftX, c.stick.x);
        Input::InjectGamepadAxis(GamepadAxis::LeftY, c.stick.y);
        const Vector2 v = mapping.MoveVector();
        // The dead zone's division and the diagonal's root leave float rounding, hence a tolerance
        // in place of equality.
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << "stick " << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << "stick " << c.stick.x << "," << c.stick.y;
    }
}

TEST_F(InputMappingTest, LookIsAMouseDragOrTheRightStick) {
    // The first motion only puts the mouse at a known place, and the frame's end drops its delta.
    Input::InjectMouseMotion({100, 100});
    Frame();
    Input::InjectMouseMotion({110, 95});
    EXPECT_EQ(mapping.LookDelta(0.5f), Vector2(0, 0));  // no button held: the mouse only points
    Frame();
    Input::InjectMouseButton(MouseButton::Right, true);
    Input::InjectMouseMotion({120, 90});
    // The mouse goes from (110, 95) to (120, 90). The half second passed in does not scale this
    // delta, since a drag is already a distance.
    EXPECT_EQ(mapping.LookDelta(0.5f), Vector2(10, -5));

    Frame();
    Input::InjectMouseButton(MouseButton::Right, false);
    Input::InjectGamepadAxis(GamepadAxis::RightX, 1);
    const Vector2 look = mapping.LookDelta(0.5f);
    // The stick gives a rate, not a distance, so a full push is the look speed times the half
    // second.
    EXPECT_FLOAT_EQ(look.x, mapping.bindings.stickLookSpeed * 0.5f);
    EXPECT_FLOAT_EQ(look.y, 0);
}

TEST_F(InputMappingTest, FireIsHeldByTheCapturedMousesLeftButtonOrTheRightTrigger) {
    EXPECT_FALSE(mapping.FireHeld());
    // A free mouse's left button is a pointer on the UI, not a trigger.
    int pointers = 0;
    const int listener = Input::AddPointerListener([&](const PointerEvent&) { ++pointers; });
    // This press sends the first pointer event, a Down.
    Input::InjectMouseButton(MouseButton::Left, true);
    EXPECT_FALSE(mapping.FireHeld());
    EXPECT_EQ(pointers, 1);
    // Captured, the held pointer lifts; the button fires and presses no pointer.
    Input::SetMouseCaptured(true);
    // The second event is the lift that the capture causes. The button itself stays held, so fire
    // starts without a new press.
    EXPECT_EQ(pointers, 2);
    EXPECT_TRUE(mapping.FireHeld());
    Input::InjectMouseButton(MouseButton::Left, false);
    Input::InjectMouseButton(MouseButton::Left, true);
    // The count stays at 2: a press and a release under capture reach no pointer listener.
    EXPECT_EQ(pointers, 2);
    Input::InjectMouseButton(MouseButton::Left, false);
    EXPECT_FALSE(mapping.FireHeld());
    Input::RemovePointerListener(listener);
    // 0.8 lies beyond the half travel at which a trigger counts as pressed.
    Input::InjectGamepadAxis(GamepadAxis::RightTrigger, 0.8f);
    EXPECT_TRUE(mapping.FireHeld());
}

TEST_F(InputMappingTest, ACapturedMouseLooksAsItMovesAndTheWheelCountsSteps) {
    Input::SetMouseCaptured(true);
    // Absolute motion is ignored under capture, so the position stays at the origin. Only relative
    // motion turns the view.
    Input::InjectMouseMotion({300, 300});
    EXPECT_EQ(Input::mousePosition(), Vector2(0, 0));
    Input::InjectMouseMotionRelative({4, -3});
    Input::InjectMouseMotionRelative({1, 1});
    // The frame's two motions add up, (4, -3) + (1, 1) = (5, -2), and no button needs to be held.
    EXPECT_EQ(mapping.LookDelta(0.5f), Vector2(5, -2));
    Input::InjectMouseWheel(-1);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), -1);
    Frame();
    EXPECT_EQ(mapping.LookDelta(0.5f), Vector2(0, 0));
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 0);
    // The capture belongs to the static Input and not to this fixture, so the test gives the mouse
    // back itself.
    Input::SetMouseCaptured(false);
    EXPECT_FALSE(Input::mouseCaptured());
}

TEST_F(InputMappingTest, ActionsFireOnTheirKeysAndButtonsForOneFrame) {
    const std::pair<const char*, Key> keys[] = {{"Jump", Key::Space}, {"Crouch", Key::C},       {"Aim", Key::E},
                                                {"Reload", Key::R},   {"SwitchWeapon", Key::Q}, {"Grenade", Key::G}};
    for (auto [action, key] : keys) {
        Input::Reset();
        Input::InjectKey(key, true);
        EXPECT_TRUE(mapping.ActionDown(action)) << action;
        // Once the frame has ended the key is still down, so the action is held but no longer
        // newly pressed.
        Frame();
        EXPECT_FALSE(mapping.ActionDown(action));
        EXPECT_TRUE(mapping.ActionHeld(action));
    }
    Input::Reset();
    Input::InjectGamepadButton(GamepadButton::A, true);
    EXPECT_TRUE(mapping.ActionDown("Jump"));
    EXPECT_FALSE(mapping.ActionDown("Crouch"));
    // An action bound to a trigger fires from the axis value, with no button event.
    Input::InjectGamepadAxis(GamepadAxis::LeftTrigger, 1);
    EXPECT_TRUE(mapping.ActionDown("Aim"));
    // A name without a binding is never down or held, and asking for it is no error.
    EXPECT_FALSE(mapping.ActionDown("Fly"));
    EXPECT_FALSE(mapping.ActionHeld("Fly"));
}

}  // namespace
}  // namespace engine::testing
