#pragma once

#include "engine/input/InputTypes.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// What presses one action: up to two keys and a gamepad button (Count for none).
struct ActionBinding {
    Key key = Key::Count;
    Key altKey = Key::Count;
    GamepadButton button = GamepadButton::Count;
};

// The caller's actions by name and what presses each.
using ActionBindings = std::map<std::string, ActionBinding, std::less<>>;

struct InputBindings {
    Key forward = Key::W, back = Key::S, left = Key::A, right = Key::D;
    Key altForward = Key::UpArrow, altBack = Key::DownArrow, altLeft = Key::LeftArrow, altRight = Key::RightArrow;
    ActionBindings actions;
    // Dragging the mouse with this button held looks around; a captured mouse looks as it moves.
    MouseButton lookButton = MouseButton::Right;
    MouseButton fireButton = MouseButton::Left;
    GamepadButton fireGamepadButton = GamepadButton::RightTrigger;
    // Stick deflection below this counts as rest; above it the range is stretched to 0..1.
    float stickDeadZone = 0.2f;
    // Look speed of the right stick at full deflection, in pixels of finger drag per second.
    float stickLookSpeed = 600;
};

// Keyboard, mouse and gamepad read as the touch controls: a move vector as the move
// joystick's knob gives it, a look delta as a finger dragged on the look area, fire held as
// a finger on the fire button, and the caller's named actions.
class InputMapping {
public:
    InputBindings bindings;

    InputMapping() = default;
    explicit InputMapping(InputBindings b) : bindings(std::move(b)) {}

    // WASD (or the arrows) and the left stick: x right, y forward, length at most 1.
    Vector2 MoveVector() const;
    // Mouse drag and the right stick over a frame of deltaTime seconds, in screen pixels
    // (x right, y down, as a finger would move).
    Vector2 LookDelta(float deltaTime) const;
    // The captured mouse's fire button or the pad's.
    bool FireHeld() const;
    // Pressed in this frame; an action that is not bound is never pressed.
    bool ActionDown(std::string_view action) const;
    bool ActionHeld(std::string_view action) const;

private:
    Vector2 Stick(GamepadAxis x, GamepadAxis y) const;
};

}  // namespace engine
