/*
 * Turns Input's polled state into game controls through the bindings: movement, looking, firing
 * and named actions. It keeps no state besides the bindings, so each query reflects the current
 * frame and has to be made before Input::EndFrame.
 */
#include "engine/input/InputMapping.h"

#include "engine/input/Input.h"

#include <cmath>

namespace engine {

namespace {

// Count marks an unbound key and must not reach GetKey, which does not check its index.
bool Held(Key a, Key b) { return (a != Key::Count && Input::GetKey(a)) || (b != Key::Count && Input::GetKey(b)); }

Vector2 ClampLength(Vector2 v, float max) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > max ? v * (max / len) : v;
}

}  // namespace

// Applies the dead zone to the stick's length, not to each axis, so the direction is kept. With a
// dead zone of 0.2, (0.6, 0) becomes (0.5, 0): 0.4 of the remaining 0.8. A corner such as (1, 1)
// is capped at length 1.
Vector2 InputMapping::Stick(GamepadAxis x, GamepadAxis y) const {
    const Vector2 raw{Input::GetGamepadAxis(x), Input::GetGamepadAxis(y)};
    const float len = std::sqrt(raw.x * raw.x + raw.y * raw.y);
    if (len <= bindings.stickDeadZone || len == 0) return {0, 0};
    const float scaled = std::min(1.0f, (len - bindings.stickDeadZone) / (1.0f - bindings.stickDeadZone));
    return raw * (scaled / len);
}

Vector2 InputMapping::MoveVector() const {
    const InputBindings& b = bindings;
    // Opposite keys cancel out. Forward and right give (1, 1), which ClampLength shortens to about
    // (0.71, 0.71), so diagonals are no faster.
    Vector2 keys{0, 0};
    if (Held(b.right, b.altRight)) keys.x += 1;
    if (Held(b.left, b.altLeft)) keys.x -= 1;
    if (Held(b.forward, b.altForward)) keys.y += 1;
    if (Held(b.back, b.altBack)) keys.y -= 1;
    const Vector2 stick = Stick(GamepadAxis::LeftX, GamepadAxis::LeftY);
    // The device's y runs down; forward is up on the stick.
    return ClampLength(keys + Vector2{stick.x, -stick.y}, 1.0f);
}

Vector2 InputMapping::LookDelta(float deltaTime) const {
    // A stick is a speed and needs the frame time: 600 at full deflection over 1/60 s is 10
    // pixels. The mouse delta is already a distance and is added unscaled.
    Vector2 delta = Stick(GamepadAxis::RightX, GamepadAxis::RightY) * (bindings.stickLookSpeed * deltaTime);
    if (Input::mouseCaptured() || Input::GetMouseButton(bindings.lookButton)) delta += Input::mouseDelta();
    return delta;
}

bool InputMapping::FireHeld() const {
    // A free mouse's buttons point at the UI; only a captured one fires.
    return (Input::mouseCaptured() && Input::GetMouseButton(bindings.fireButton)) ||
           Input::GetGamepadButton(bindings.fireGamepadButton);
}

bool InputMapping::ActionDown(std::string_view action) const {
    // The map's transparent comparison looks the name up without building a std::string.
    const auto it = bindings.actions.find(action);
    if (it == bindings.actions.end()) return false;
    const ActionBinding& a = it->second;
    return (a.key != Key::Count && Input::GetKeyDown(a.key)) ||
           (a.altKey != Key::Count && Input::GetKeyDown(a.altKey)) ||
           (a.button != GamepadButton::Count && Input::GetGamepadButtonDown(a.button));
}

bool InputMapping::ActionHeld(std::string_view action) const {
    const auto it = bindings.actions.find(action);
    if (it == bindings.actions.end()) return false;
    const ActionBinding& a = it->second;
    return Held(a.key, a.altKey) || (a.button != GamepadButton::Count && Input::GetGamepadButton(a.button));
}

}  // namespace engine
