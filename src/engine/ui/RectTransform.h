#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Rect.h"

#include <array>

namespace engine {

class Object;

// Where a UI element sits inside its parent's rectangle, in canvas units with y down:
// anchors (0, 0) are the parent's top-left corner and (1, 1) its bottom-right one; the
// pivot is the element's own point that the position places and that rotation and scale
// turn about ((0, 0) top-left, (1, 1) bottom-right).
//
// The element's size is the parent's size times (anchorMax - anchorMin) plus sizeDelta.
// Its anchored position is the offset of its pivot from the anchor reference point (the
// point of the anchor box at the pivot's fractions).
//
// The object's Transform carries the result: its local position is the pivot's place in the
// parent's space (whose origin is the parent's pivot), and the canvas scales canvas units to
// screen pixels, so Transform::position() of an element is its pivot on the screen. Moving
// the Transform directly is the same as setting the anchored position; when the parent's
// size changes the element keeps its anchored position.
class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    void Awake() override;

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // Sets sizeDelta so that the element is this big with its current anchors.
    void SetSize(Vector2 size);

    // The element's rectangle in its own space, relative to the pivot, in canvas units.
    Rect rect() const;
    // The pivot's position on the screen, in pixels.
    Vector2 screenPosition() const;
    void SetScreenPosition(Vector2 position);
    // Corners on the screen: top-left, top-right, bottom-right, bottom-left.
    std::array<Vector2, 4> GetScreenCorners() const;
    // The axis-aligned bounds of the corners.
    Rect screenRect() const;
    // A screen point in the element's own space (canvas units, relative to the pivot).
    Vector2 ScreenToLocal(Vector2 screenPoint) const;
    // Whether a screen point lies inside the element's rectangle; never for an element
    // scaled to nothing.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // Brings this element's Transform up to date with its anchors, assuming the parents are.
    // The UI pass runs it over every active element, parents first.
    void ApplyLayout() const;

private:
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    void Place(Vector2 reference) const;
    // Lays out the chain of parents down to this element.
    void ApplyLayoutFromRoot() const;

    mutable Vector2 anchoredPosition_{0, 0};
    // What the last layout wrote, to tell a direct move of the Transform from a resize.
    mutable Vector2 placedLocal_{0, 0};
    mutable Vector2 placedReference_{0, 0};
    mutable const Object* placedParent_ = nullptr;
    mutable bool placed_ = false;

public:
    static constexpr auto fields =
        authored(field("anchorMin", &RectTransform::anchorMin), field("anchorMax", &RectTransform::anchorMax),
                 field("pivot", &RectTransform::pivot), field("sizeDelta", &RectTransform::sizeDelta),
                 field("anchoredPosition", &RectTransform::anchoredPosition_));
};

}  // namespace engine
