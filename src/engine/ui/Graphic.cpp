/*
 * Ensures a drawn element has a RectTransform and multiplies its colour by its tint, channel by
 * channel.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const {
    auto* rt = GetComponent<RectTransform>();
    // Added on demand, so callers get a reference even before Awake.
    return rt ? *rt : *gameObject().AddComponent<RectTransform>();
}

Color Graphic::drawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

}  // namespace engine
