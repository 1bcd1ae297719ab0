/*
 * Turns the distance moved since the last frame into a wheel rotation.
 */
#include "world/CarWheels.h"

#include "engine/core/Transform.h"

#include <glm/geometric.hpp>
#include <numbers>

namespace tf {

void CarWheels::OnEnable() { last_ = transform().position(); }

void CarWheels::LateUpdate() {
    const engine::Vector3 now = transform().position();
    const engine::Vector3 moved = now - last_;
    // Stored before the early return, so a jump is not counted again next frame.
    last_ = now;
    if (radius <= 0 || glm::length(moved) > kTeleportDistance) return;
    // Sideways motion adds nothing, and reversing gives a negative turn.
    const float rolled = glm::dot(moved, transform().forward());
    // Arc over radius is radians: 0.35 rolled on radius 0.35 is 1, or about 57.3 degrees.
    const float degrees = rolled / radius * 180.0f / std::numbers::pi_v<float>;
    for (const auto& wheel : wheels)
        if (wheel) wheel->Rotate({degrees, 0, 0});
}

}  // namespace tf
