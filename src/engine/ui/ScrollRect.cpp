/*
 * Turns a vertical drag into a shift of the content's anchored position, limited so that the
 * content's edges never come inside the viewport's.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ScrollRect::OnDrag(const PointerEventData& event) {
    // At a scale of 2, a drag of 10 gives 5 canvas units; a zero scale is skipped, as it cannot be
    // divided by.
    const float scale = std::abs(transform().lossyScale().y);
    if (scale > 0) ScrollBy(event.delta.y / scale);
}

void ScrollRect::ScrollBy(float canvasUnits) {
    RectTransform* view = GetComponent<RectTransform>();
    if (!content || !view) return;
    content->ApplyLayout();
    const Rect viewport = view->rect();
    const Rect box = content->rect();
    const Vector2 at = content->anchoredPosition();
    // The content's top edge in the viewport's space, relative to the viewport's top edge.
    const float scale = std::max(1e-6f, std::abs(content->transform().localScale().y));
    const float top = content->transform().localPosition().y + box.yMin() * scale - viewport.yMin();
    const float overflow = std::max(0.0f, box.height * scale - viewport.height);
    // With content 300 high in a viewport of 100, top stays within -200..0: from -190, a move of
    // -30 stops at -200. Shorter content has no overflow and is held at 0.
    const float newTop = std::clamp(top + canvasUnits, -overflow, 0.0f);
    content->SetAnchoredPosition({at.x, at.y + (newTop - top)});
}

}  // namespace engine
