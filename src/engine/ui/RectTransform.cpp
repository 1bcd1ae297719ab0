/*
 * Lays an element out against its parent's rectangle and converts between its own space and the
 * screen. ApplyLayout first reads back a position changed through the Transform, then Place writes
 * the anchor reference plus anchoredPosition_ and remembers the result for the next comparison.
 * Screen conversions call ApplyLayoutFromRoot first, because the answer depends on the ancestors'
 * layout too. On an object with a Canvas, the canvas decides both rectangle and placement.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

Rect RectOf(const Object& o) {
    if (auto* canvas = o.GetComponent<Canvas>()) return canvas->rect();
    if (auto* rt = o.GetComponent<RectTransform>()) return rt->rect();
    // A plain object in a UI hierarchy has no area: its children anchor to its origin.
    return {};
}

}  // namespace

void RectTransform::Awake() { ApplyLayout(); }

Rect RectTransform::ParentRect() const {
    const Object* parent = gameObject().parent();
    return parent ? RectOf(*parent) : Rect{};
}

Rect RectTransform::rect() const {
    if (auto* canvas = GetComponent<Canvas>()) return canvas->rect();
    // Anchors are fractions of the parent's size: a parent 200 wide, anchors 0.25 and 0.75 and a
    // sizeDelta of 10 give 200 * 0.5 + 10 = 110. The origin is the pivot, so with pivot 0.5 the
    // rectangle starts at x = -55.
    const Vector2 size = ParentRect().size() * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    // The point between the anchors that the pivot picks out, in the parent's space: for a parent
    // from 0 to 200, anchors 0.25 and 0.75 and pivot 0.5 it is 100.
    return parent.min() + parent.size() * (anchorMin + (anchorMax - anchorMin) * pivot);
}

void RectTransform::Place(Vector2 reference) const {
    Vector3 local = transform().localPosition();
    local.x = reference.x + anchoredPosition_.x;
    local.y = reference.y + anchoredPosition_.y;
    if (local != transform().localPosition()) transform().SetLocalPosition(local);
    placedLocal_ = {local.x, local.y};
    placedReference_ = reference;
    placedParent_ = gameObject().parent();
    placed_ = true;
}

void RectTransform::ApplyLayout() const {
    if (GetComponent<Canvas>()) return;  // the canvas places itself
    const Vector2 reference = AnchorReference();
    if (placed_) {
        // Under the same parent the offset is measured from the old reference, so a parent resized
        // meanwhile does not distort it: placed from reference 100 and moved to 130, the offset is
        // 30, and a new reference of 120 puts the element at 150. Under a new parent the old
        // reference means nothing, so the current one is used.
        const Vector3 local = transform().localPosition();
        // Moved through the Transform since the last layout: that is the new anchored position.
        if (placedParent_ != gameObject().parent())
            anchoredPosition_ = Vector2{local.x, local.y} - reference;
        else if (local.x != placedLocal_.x || local.y != placedLocal_.y)
            anchoredPosition_ = Vector2{local.x, local.y} - placedReference_;
    }
    Place(reference);
}

void RectTransform::ApplyLayoutFromRoot() const {
    // Recursion lays out the ancestors before this element, since its rectangle and world position
    // both derive from theirs. It stops at a parent with neither component.
    if (const Object* parent = gameObject().parent()) {
        if (auto* rt = parent->GetComponent<RectTransform>())
            rt->ApplyLayoutFromRoot();
        else if (auto* canvas = parent->GetComponent<Canvas>())
            canvas->ApplyLayout();
    }
    if (auto* canvas = GetComponent<Canvas>()) canvas->ApplyLayout();
    ApplyLayout();
}

Vector2 RectTransform::anchoredPosition() const {
    // Picks up a move made through the Transform before answering.
    ApplyLayout();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    if (GetComponent<Canvas>()) return;
    anchoredPosition_ = position;
    // Places directly: ApplyLayout could read an earlier Transform move back over the value just
    // set.
    Place(AnchorReference());
}

// Solves the formula in rect() for sizeDelta, so the size holds for the parent's present size and
// changes with it when the anchors are apart.
void RectTransform::SetSize(Vector2 size) { sizeDelta = size - ParentRect().size() * (anchorMax - anchorMin); }

Vector2 RectTransform::screenPosition() const {
    ApplyLayoutFromRoot();
    const Vector3 p = transform().position();
    return {p.x, p.y};
}

void RectTransform::SetScreenPosition(Vector2 position) {
    ApplyLayoutFromRoot();
    const float z = transform().position().z;
    transform().SetPosition({position.x, position.y, z});
    // Takes the new Transform position over into anchoredPosition_.
    ApplyLayout();
}

std::array<Vector2, 4> RectTransform::GetScreenCorners() const {
    ApplyLayoutFromRoot();
    const Rect r = rect();
    const Vector2 local[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    std::array<Vector2, 4> out;
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = transform().TransformPoint({local[i].x, local[i].y, 0});
        out[static_cast<std::size_t>(i)] = {p.x, p.y};
    }
    return out;
}

Rect RectTransform::screenRect() const {
    const auto corners = GetScreenCorners();
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi = -lo;
    // The box around all four corners, so for a rotated element it is larger than the element
    // itself.
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return Rect::MinMax(lo, hi);
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    ApplyLayoutFromRoot();
    const float z = transform().position().z;
    const Vector3 p = transform().InverseTransformPoint({screenPoint.x, screenPoint.y, z});
    return {p.x, p.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const Vector3 scale = transform().lossyScale();
    // A scale of zero cannot be inverted to bring the point into local space, and such an element
    // covers no area.
    if (scale.x == 0 || scale.y == 0) return false;
    return rect().Contains(ScreenToLocal(screenPoint));
}

}  // namespace engine
