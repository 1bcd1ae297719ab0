#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;

// Drags its content up and down inside its own rectangle (the viewport), kept so that the
// content never leaves a gap at either end. A drag that starts on a button inside the content
// scrolls once the pointer has moved a few pixels, and the button then does not click.
class ScrollRect final : public Component, public PointerHandler {
public:
    Handle<RectTransform> content;

    void OnDrag(const PointerEventData& event) override;
    bool TakesDrag() const override { return true; }
    // Moves the content by a distance in canvas units (positive: the content goes down).
    void ScrollBy(float canvasUnits);

    static constexpr auto fields = authored(field("content", &ScrollRect::content));
};

}  // namespace engine
