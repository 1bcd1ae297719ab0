#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"
#include "engine/ui/PointerHandler.h"

namespace tf {

class ScreenJoystick;

// The movement area: a finger going down shows the joystick centred under it, dragging moves
// the knob, lifting hides it again. The movement controller reads the joystick.
class TouchMove final : public engine::Component, public engine::PointerHandler {
public:
    static inline engine::Handle<TouchMove> Instance;

    engine::Handle<ScreenJoystick> moveJoys;
    bool isDown = false;

    static constexpr auto fields = engine::authored(engine::field("moveJoys", &TouchMove::moveJoys));

    void Awake() override;

    void OnPointerDown(const engine::PointerEventData& pointer) override;
    void OnDrag(const engine::PointerEventData& pointer) override;
    void OnPointerUp(const engine::PointerEventData& pointer) override;

    void Close();
    void Rest();
    // The keyboard and gamepad push the knob without a finger: axis x right, y forward,
    // length at most 1. Ignored while a finger holds the joystick or the area is closed.
    void Steer(engine::Vector2 axis);

private:
    void ShowJoystick(bool show, engine::Vector2 screenPosition);
    bool steering_ = false;
};

}  // namespace tf
