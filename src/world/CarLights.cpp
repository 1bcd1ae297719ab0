/*
 * Compares the sun's height with a threshold every frame and switches the lamps when the answer
 * changes.
 */
#include "world/CarLights.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"

#include <glm/geometric.hpp>

namespace tf {

bool CarLights::Dark() const {
    const engine::Light* sun = engine::Light::Sun(world());
    if (!sun) return true;
    // The dot product is the sine of the sun's elevation; 0.12 is about 7 degrees above the
    // horizon.
    return glm::dot(sun->direction(), engine::Vector3(0, -1, 0)) < onBelowSunHeight;
}

void CarLights::OnEnable() {
    // Forces Show to run, even if on_ already matches.
    shown_ = false;
    Update();
}

void CarLights::Update() {
    const bool dark = Dark();
    if (shown_ && dark == on_) return;
    Show(dark);
}

void CarLights::Show(bool on) {
    on_ = on;
    shown_ = true;
    for (const auto& lamp : lamps)
        if (lamp) lamp->SetActive(on);
}

}  // namespace tf
