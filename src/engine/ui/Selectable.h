#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/PointerHandler.h"

#include <vector>

namespace engine {

class Graphic;

// The shared part of controls the player presses: the interactable flag and the tinted
// look of the target graphic (normal, pressed while a pointer holds it, disabled).
class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    // The graphic that shows the state; a graphic on the same object when not set.
    Handle<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

    bool isPressed() const { return !pressedBy_.empty(); }
    // Whether the control takes input now: interactable, enabled and on an active object.
    bool IsInteractable() const;

protected:
    void ApplyLook() const;

private:
    std::vector<int> pressedBy_;
};

}  // namespace engine
