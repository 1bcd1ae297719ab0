/*
 * Drives an on-screen joystick from two sources that share one knob. Pointer events show, drag and
 * hide it, while Steer writes the knob offset directly without showing anything. isDown gives the
 * finger priority, and steering_ records that the current offset came from Steer.
 */
#include "ui/TouchMove.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "platform/ScreenJoystick.h"

namespace tf {

void TouchMove::Awake() { Instance = this; }

void TouchMove::ShowJoystick(bool show, engine::Vector2 screenPosition) {
    ScreenJoystick* joystick = moveJoys.Get();
    if (!joystick) return;
    engine::Object& stick = joystick->gameObject();
    engine::Object* base = stick.parent();
    if (base) base->SetActive(show);
    stick.SetActive(show);
    if (!show) return;
    stick.transform().SetLocalPosition({0, 0, 0});
    if (base) {
        if (auto* rect = base->GetComponent<engine::RectTransform>())
            rect->SetScreenPosition(screenPosition);
        else
            base->transform().SetPosition({screenPosition.x, screenPosition.y, 0});
    }
}

void TouchMove::OnPointerDown(const engine::PointerEventData& pointer) {
    isDown = true;
    // The finger takes over the knob, so keys let go of during the touch will not recentre it
    // afterwards.
    steering_ = false;
    ShowJoystick(true, pointer.position);
}

void TouchMove::OnDrag(const engine::PointerEventData& pointer) {
    if (isDown && moveJoys) moveJoys->DragKnob(pointer);
}

void TouchMove::OnPointerUp(const engine::PointerEventData& pointer) {
    isDown = false;
    ShowJoystick(false, pointer.position);
    if (moveJoys) moveJoys->ReleaseKnob(pointer);
}

void TouchMove::Close() {
    SetEnabled(false);
    if (moveJoys) moveJoys->CenterKnob();
}

void TouchMove::Rest() { SetEnabled(true); }

void TouchMove::Steer(engine::Vector2 axis) {
    ScreenJoystick* joystick = moveJoys.Get();
    if (!joystick || isDown || !isActiveAndEnabled()) return;
    const bool pushed = axis.x != 0 || axis.y != 0;
    if (!pushed) {
        // Only a knob the keys pushed goes back to the centre.
        if (steering_) joystick->CenterKnob();
        steering_ = false;
        return;
    }
    steering_ = true;
    // A full push, length 1, puts the knob KnobRadius from the centre: axis (1, 0) with a radius
    // of 60 gives (60, 0).
    joystick->KnobOffset = axis * joystick->KnobRadius;
}

}  // namespace tf
