#pragma once

#include "engine/math/Types.h"

namespace engine {

// Screen positions are the window's drawable pixels with the origin at the top-left corner, y down.

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger as game code polls it during a frame.
struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};  // movement during this frame
    TouchPhase phase = TouchPhase::Began;
};

enum class PointerPhase { Down, Move, Up };

// One change of a pointer (a finger or the mouse's left button), as the UI receives it.
struct PointerEvent {
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Down;
    Vector2 position{0, 0};
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

// Keys by their place on the keyboard (a US layout names them), so WASD stays under the
// left hand on every layout.
enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// Sticks run -1..1 (x right, y down, as the device reports them); triggers 0..1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// The triggers also act as buttons, pressed beyond half their travel.
enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    LeftTrigger,
    RightTrigger,
    Count
};

}  // namespace engine
