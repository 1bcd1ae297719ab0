/*
 * Checks the input state that keys, mouse, gamepad and fingers produce, first through the Inject
 * calls and then through SDL events passed to HandleSdlEvent. Input is static, so a test injects
 * events, reads the state at once, and calls Frame() to end the frame and clear what lasts for one
 * frame only. A left mouse button and a finger both end up as touches, which is why several tests
 * count them together.
 */
#include "InputTest.h"

#include <SDL.h>

#include <vector>

namespace engine::testing {
namespace {

class DevicesTest : public InputTest {};

TEST_F(DevicesTest, KeysAndMouseButtonsReportPressAndReleaseForOneFrame) {
    Input::InjectKey(Key::W, true);
    Input::InjectMouseButton(MouseButton::Right, true);
    EXPECT_TRUE(Input::GetKey(Key::W));
    EXPECT_TRUE(Input::GetKeyDown(Key::W));
    EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Right));
    // Ending the frame clears the press edge, but W itself stays held until its release is
    // injected.
    Frame();
    EXPECT_TRUE(Input::GetKey(Key::W));
    EXPECT_FALSE(Input::GetKeyDown(Key::W));
    // The numbered form reads the same state as the enum: 1 is the right button pressed above.
    EXPECT_TRUE(Input::GetMouseButton(1));
    Input::InjectKey(Key::W, false);
    EXPECT_FALSE(Input::GetKey(Key::W));
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(Key::W));
}

TEST_F(DevicesTest, LeftMouseButtonIsAFingerOfItsOwn) {
    std::vector<PointerEvent> seen;
    const int id = Input::AddPointerListener([&](const PointerEvent& e) { seen.push_back(e); });
    Input::InjectPointer(0, PointerPhase::Down, {5, 5});  // a real finger at the same time
    Input::InjectMouseMotion({40, 50});
    Input::InjectMouseButton(MouseButton::Left, true);
    Input::InjectMouseMotion({60, 50});
    Input::InjectMouseButton(MouseButton::Left, false);
    // The motion still moves the mouse, as the delta below shows, though listeners hear nothing of
    // it.
    Input::InjectMouseMotion({70, 50});  // no button held: no pointer event
    Input::RemovePointerListener(id);

    // The finger's Down comes first, then the mouse's Down, Move and Up. The motions before the
    // press and after the release add nothing.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1].pointerId, Input::kMousePointerId);
    EXPECT_EQ(seen[1].phase, PointerPhase::Down);
    EXPECT_EQ(seen[1].position, Vector2(40, 50));
    EXPECT_EQ(seen[2].phase, PointerPhase::Move);
    EXPECT_EQ(seen[3].phase, PointerPhase::Up);
    EXPECT_EQ(seen[3].position, Vector2(60, 50));
    EXPECT_NE(Input::kMousePointerId, seen[0].pointerId);
    // The mouse's touch has ended but stays listed until the frame does, so it counts beside the
    // finger.
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::mouseDelta(), Vector2(70, 50));  // from the origin, over the whole frame
}

TEST_F(DevicesTest, TriggersActAsButtonsBeyondHalfTravel) {
    Input::InjectGamepadAxis(GamepadAxis::RightTrigger, 0.4f);
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::RightTrigger));
    Input::InjectGamepadAxis(GamepadAxis::RightTrigger, 0.9f);
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::RightTrigger));
    // Axis values are clamped to -1..1, so -3 reads as -1.
    Input::InjectGamepadAxis(GamepadAxis::LeftX, -3.0f);
    EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), -1.0f);
}

// SDL events as the window delivers them.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    // SDL_Event is a union, so it is zeroed first and only the finger's fields are then filled in.
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST_F(DevicesTest, SdlFingersGetSmallIdsAndWindowPixels) {
    Input::SetWindowSize({1000, 500});
    // SDL gives finger positions as fractions of the window, so 0.5, 0.5 in a 1000x500 window is
    // pixel 500, 250. The large SDL finger ids are mapped to small ones in order of arrival.
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 7001, 0.5f, 0.5f));
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 7002, 0.1f, 0.2f));
    Input::HandleSdlEvent(Finger(SDL_FINGERMOTION, 7002, 0.2f, 0.2f));
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(500, 250));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(200, 100));

    // The lifted finger is listed until the frame ends. After that its id 0 is free for the next
    // finger, which is listed behind finger 1 and so is found at index 1.
    Input::HandleSdlEvent(Finger(SDL_FINGERUP, 7001, 0.5f, 0.5f));
    Frame();
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 7003, 0.9f, 0.9f));
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the lowest free id again
    // Touches SDL makes up from the mouse are not fingers.
    Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 1, 0.3f, 0.3f, SDL_MOUSE_TOUCHID));
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(DevicesTest, SdlMouseKeysAndWindowSize) {
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.x = 30;
    button.button.y = 40;
    button.button.which = SDL_TOUCH_MOUSEID;  // made up from a finger: ignored
    Input::HandleSdlEvent(button);
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
    // The same event from a real mouse is taken, and its position becomes the mouse position
    // without a motion event.
    button.button.which = 0;
    Input::HandleSdlEvent(button);
    EXPECT_TRUE(Input::GetMouseButton(MouseButton::Left));
    EXPECT_EQ(Input::mousePosition(), Vector2(30, 40));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, Input::kMousePointerId);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_D;
    Input::HandleSdlEvent(key);
    // SDL numbers the scancode of 0 after that of 9, so a mapping that counts the digits up from 0
    // would fail here.
    key.key.keysym.scancode = SDL_SCANCODE_0;
    Input::HandleSdlEvent(key);
    EXPECT_TRUE(Input::GetKey(Key::D));
    EXPECT_TRUE(Input::GetKey(Key::Alpha0));

    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // For a size change SDL carries the new width in data1 and the new height in data2.
    resize.window.data1 = 1280;
    resize.window.data2 = 720;
    Input::HandleSdlEvent(resize);
    EXPECT_EQ(Input::windowSize(), Vector2(1280, 720));

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Losing the focus lets go of D although no key-up event was sent.
    Input::HandleSdlEvent(focus);
    EXPECT_FALSE(Input::GetKey(Key::D));
}

}  // namespace
}  // namespace engine::testing
