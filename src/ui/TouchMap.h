#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"
#include "engine/ui/PointerHandler.h"

namespace tf {

// A picture dragged with the finger that glides on after release and stops inside its bounds.
class TouchMap final : public engine::Component, public engine::PointerHandler {
public:
    static constexpr float kDragSpeed = 20;
    static constexpr float kGlideDecay = 5;

    engine::Vector2 lastPos{0, 0};
    engine::Vector2 dir{0, 0};
    float speed = 0;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;

    static constexpr auto fields =
        engine::authored(engine::field("minX", &TouchMap::minX), engine::field("maxX", &TouchMap::maxX),
                         engine::field("minY", &TouchMap::minY), engine::field("maxY", &TouchMap::maxY));

    void OnPointerDown(const engine::PointerEventData& pointer) override;
    void OnDrag(const engine::PointerEventData& pointer) override;
    void Update() override;
};

}  // namespace tf
