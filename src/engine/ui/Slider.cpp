/*
 * Converts pointer positions into a value from 0 to 1 and shows it through the anchors of the fill
 * and the handle. A press or drag goes through ValueAt, which measures against the slide area, and
 * then SetValue. That stores the value, moves the anchors and raises the event in this order, so
 * listeners find the slider already up to date.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Awake() {
    Selectable::Awake();
    // The value is also an authored field, which does not pass through SetValue's clamp.
    value_ = Clamp01(value_);
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) SetValue(ValueAt(event.position));
}

void Slider::OnDrag(const PointerEventData& event) {
    if (IsInteractable()) SetValue(ValueAt(event.position));
}

void Slider::SetValue(float v) {
    v = Clamp01(v);
    // Also ends feedback loops: a listener that sets the same value again raises no second event.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    onValueChanged.Invoke(v);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp01(v);
    UpdateVisuals();
}

// Tries the handle's parent, then the fill's, then the slider's own rectangle, which
// Selectable::Awake adds when it is missing.
const RectTransform& Slider::SlideArea() const {
    for (const auto* part : {handleRect.Get(), fillRect.Get()}) {
        if (!part) continue;
        if (const Object* parent = part->gameObject().parent())
            if (auto* area = parent->GetComponent<RectTransform>()) return *area;
    }
    return *GetComponent<RectTransform>();
}

float Slider::ValueAt(Vector2 screenPoint) const {
    const RectTransform& area = SlideArea();
    const Rect r = area.rect();
    const Vector2 local = area.ScreenToLocal(screenPoint);
    switch (direction) {
        case Direction::LeftToRight: return InverseLerp(r.xMin(), r.xMax(), local.x);
        // Reversed directions swap the ends: with x from 0 to 200, a local x of 50 gives 0.75 here
        // and 0.25 for LeftToRight.
        case Direction::RightToLeft: return InverseLerp(r.xMax(), r.xMin(), local.x);
        case Direction::TopToBottom: return InverseLerp(r.yMin(), r.yMax(), local.y);
        case Direction::BottomToTop: return InverseLerp(r.yMax(), r.yMin(), local.y);
    }
    return value_;
}

void Slider::UpdateVisuals() const {
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::BottomToTop;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        // At value 0.3 the fill spans 0..0.3 of its parent, or 0.7..1 when reversed; the other
        // axis stays fully stretched.
        Vector2 min{0, 0}, max{1, 1};
        if (reversed)
            min[axis] = 1 - value_;
        else
            max[axis] = value_;
        fill->anchorMin = min;
        fill->anchorMax = max;
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 min{0, 0}, max{1, 1};
        min[axis] = max[axis] = reversed ? 1 - value_ : value_;
        handle->anchorMin = min;
        handle->anchorMax = max;
    }
}

}  // namespace engine
