/*
 * Turns one pointer's position into a knob offset within a circle. The pointer events only forward
 * to DragKnob and ReleaseKnob, so direct callers follow the same tracking rule, and SetOffset
 * moves the stored offset and the graphic together.
 */
#include "platform/ScreenJoystick.h"

#include "engine/core/Object.h"

#include <cmath>

namespace tf {

using namespace engine;

void ScreenJoystick::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    SetOffset({0, 0});
}

// Also lets go of the tracked pointer; if its up never came, the stick would ignore all others.
void ScreenJoystick::OnDisable() { CenterKnob(); }

void ScreenJoystick::OnPointerDown(const PointerEventData& pointer) { DragKnob(pointer); }
void ScreenJoystick::OnDrag(const PointerEventData& pointer) { DragKnob(pointer); }
void ScreenJoystick::OnPointerUp(const PointerEventData& pointer) { ReleaseKnob(pointer); }

void ScreenJoystick::DragKnob(const PointerEventData& pointer) {
    if (tracked_ && *tracked_ != pointer.pointerId) return;
    tracked_ = pointer.pointerId;
    const Vector2 local = GetComponent<RectTransform>()->ScreenToLocal(pointer.position);
    Vector2 offset{local.x, -local.y};  // the canvas runs y down, the stick up
    const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // Shortens the offset but keeps its direction: with radius 60, (90, 120) has length 150 and
    // becomes (36, 48).
    if (length > KnobRadius) offset *= KnobRadius / length;
    SetOffset(offset);
}

void ScreenJoystick::ReleaseKnob(const PointerEventData& pointer) {
    if (tracked_ && *tracked_ != pointer.pointerId) return;
    CenterKnob();
}

void ScreenJoystick::CenterKnob() {
    tracked_.reset();
    SetOffset({0, 0});
}

// A radius of zero reads as a centred stick instead of dividing by zero.
Vector2 ScreenJoystick::Axis() const { return KnobRadius > 0 ? KnobOffset / KnobRadius : Vector2{0, 0}; }

void ScreenJoystick::SetOffset(Vector2 offset) {
    KnobOffset = offset;
    if (RectTransform* k = knob.Get()) k->SetAnchoredPosition({offset.x, -offset.y});
}

}  // namespace tf
