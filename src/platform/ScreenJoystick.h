#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

#include <optional>

namespace tf {

// An on-screen joystick: a knob that follows one pointer inside a circle of KnobRadius
// around the joystick's pivot. It follows the first pointer that drags it and ignores the
// others until that one lets go. The component takes pointers on its own area when it has
// a raycast target; a touch layer may instead feed it with DragKnob and ReleaseKnob.
class ScreenJoystick final : public engine::Component, public engine::PointerHandler {
public:
    // Canvas units.
    float KnobRadius = 60;
    // The knob's offset from the centre in canvas units, x right and y up (a stick's
    // convention), never longer than KnobRadius.
    engine::Vector2 KnobOffset{0, 0};
    // The knob's graphic, moved by the offset; a child of the joystick.
    engine::Handle<engine::RectTransform> knob;

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(const engine::PointerEventData& pointer) override;
    void OnDrag(const engine::PointerEventData& pointer) override;
    void OnPointerUp(const engine::PointerEventData& pointer) override;

    void DragKnob(const engine::PointerEventData& pointer);
    void ReleaseKnob(const engine::PointerEventData& pointer);
    void CenterKnob();
    // KnobOffset over KnobRadius: -1..1 on each axis, length at most 1.
    engine::Vector2 Axis() const;
    // The pointer the knob follows, if any.
    std::optional<int> trackedPointer() const { return tracked_; }

    static constexpr auto fields = engine::authored(engine::field("KnobRadius", &ScreenJoystick::KnobRadius),
                                                    engine::field("knob", &ScreenJoystick::knob));

private:
    void SetOffset(engine::Vector2 offset);

    std::optional<int> tracked_;
};

}  // namespace tf
