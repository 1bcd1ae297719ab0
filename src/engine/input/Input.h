#pragma once

#include "engine/input/InputTypes.h"

#include <functional>

union SDL_Event;

namespace engine {

// The devices' state for game code, frame by frame: touches (the mouse's left button is
// one more finger), keyboard, mouse and gamepad. Events arrive from SDL through
// HandleSdlEvent or are injected by tests; InputSystem ends each frame, which is when
// Began and Moved touches become Stationary, ended ones disappear and the pressed-this-frame
// flags clear.
class Input {
public:
    // The mouse's finger id; touch fingers are numbered from 0, lowest free first.
    static constexpr int kMousePointerId = -1;

    // Touches.
    static int touchCount();
    // The i-th touch, oldest first; i must be below touchCount().
    static const Touch& GetTouch(int index);

    // Keyboard.
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    // Mouse.
    static bool GetMouseButton(MouseButton button);
    static bool GetMouseButton(int button) { return GetMouseButton(static_cast<MouseButton>(button)); }
    static bool GetMouseButtonDown(MouseButton button);
    static bool GetMouseButtonUp(MouseButton button);
    static Vector2 mousePosition();
    // How far the mouse moved during this frame, in pixels.
    static Vector2 mouseDelta();
    // Wheel steps during this frame: positive away from the user.
    static float mouseScrollDelta();
    // A captured mouse has no cursor: it only moves (mouseDelta) and its buttons press no
    // pointer, so the UI sees nothing of it. Released, it is a pointer again.
    static void SetMouseCaptured(bool captured);
    static bool mouseCaptured();

    // Gamepad (the first one connected; all read zero without one).
    static float GetGamepadAxis(GamepadAxis axis);
    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);
    // Shakes the pad (motor strengths 0..1) for a while, where it has motors.
    struct Rumble {
        float low = 0, high = 0, seconds = 0;
        int count = 0;  // rumbles asked for since the last Reset
    };
    static void RumbleGamepad(float low, float high, float seconds);
    static Rumble lastRumble();

    // The size of the window in drawable pixels, the space of every position here and of the
    // UI's layout.
    static Vector2 windowSize();
    static void SetWindowSize(Vector2 size);

    // Feeds one SDL event in: fingers, mouse, keyboard, game controllers, window size.
    static void HandleSdlEvent(const SDL_Event& event);

    // Scripted input, for tests, tools and the bot.
    static void InjectPointer(int pointerId, PointerPhase phase, Vector2 position);
    static void InjectKey(Key key, bool down);
    static void InjectMouseButton(MouseButton button, bool down);
    static void InjectMouseMotion(Vector2 position);
    // Motion of a captured mouse, which has no position.
    static void InjectMouseMotionRelative(Vector2 delta);
    static void InjectMouseWheel(float steps);
    static void InjectGamepadAxis(GamepadAxis axis, float value);
    static void InjectGamepadButton(GamepadButton button, bool down);

    // Receivers of every pointer event as it arrives (the UI); returns an id for removal.
    using PointerListener = std::function<void(const PointerEvent&)>;
    static int AddPointerListener(PointerListener listener);
    static void RemovePointerListener(int id);

    // Ends the frame's input (InputSystem calls it after the frame).
    static void EndFrame();
    // Forgets every device's state; the listeners and the window size stay.
    static void Reset();
};

}  // namespace engine
