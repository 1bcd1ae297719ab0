/*
 * Keeps the list of pointers holding a control and tints its target graphic to match. Down and up
 * events edit the list, then recompute the tint from the flag and the list.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void Selectable::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyLook();
}

bool Selectable::IsInteractable() const { return interactable && isActiveAndEnabled(); }

void Selectable::ApplyLook() const {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (!interactable)
        g->tint = disabledColor;
    else
        g->tint = isPressed() ? pressedColor : normalColor;
}

// Forgets the holders, so that a control disabled during a press does not come back looking
// pressed.
void Selectable::OnDisable() {
    pressedBy_.clear();
    ApplyLook();
}

// The interactable flag is a plain field; the look follows it every frame.
void Selectable::LateUpdate() { ApplyLook(); }

void Selectable::OnPointerDown(const PointerEventData& event) {
    if (!IsInteractable()) return;
    // One entry per pointer: with two fingers down, the control stays pressed until both are up.
    if (std::find(pressedBy_.begin(), pressedBy_.end(), event.pointerId) == pressedBy_.end())
        pressedBy_.push_back(event.pointerId);
    ApplyLook();
}

void Selectable::OnPointerUp(const PointerEventData& event) {
    // Not gated by IsInteractable, so a press begun before the flag was cleared still ends.
    std::erase(pressedBy_, event.pointerId);
    ApplyLook();
}

}  // namespace engine
