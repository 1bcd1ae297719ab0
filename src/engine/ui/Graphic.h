#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class RectTransform;

// A drawn UI element: a picture or a label filling its RectTransform. Graphics draw in
// hierarchy order (later siblings and children on top); raycast targets take pointers.
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;
    // Multiplies the colour when drawn; selectables set it for their pressed and disabled looks.
    Color tint;

    // Adds the RectTransform the element needs when its object has none.
    void Awake() override;

    RectTransform& rectTransform() const;
    Color drawColor() const;
    // Draws through Draw2D in screen pixels.
    virtual void Draw() const = 0;
};

}  // namespace engine
