/*
 * Vector helpers for aiming: one scatters a direction at random inside a cone, the others work on
 * headings with height left out.
 */
#include "platform/soldier/SoldierAim.h"

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vectors.h"

#include <cmath>

namespace tf {

engine::Vector3 DeflectWithinCone(const engine::Vector3& dir, float halfAngle) {
    if (halfAngle <= 0) return dir;
    // Near the vertical the cross product with up shrinks towards zero, so the right axis stands
    // in.
    const engine::Vector3 side =
        engine::Normalized(std::abs(dir.y) < 0.99f ? glm::cross(dir, engine::kUp) : glm::cross(dir, engine::kRight));
    const engine::Vector3 up = glm::cross(side, dir);
    // Uniform over the disc that the cone cuts at unit distance.
    const float radius = std::tan(halfAngle * engine::Deg2Rad) * std::sqrt(engine::Random::Value());
    // The square root spreads the draw by area: a drawn 0.25 lands at half the disc's radius.
    const float turn = engine::Random::Range(0.0f, 360.0f) * engine::Deg2Rad;
    return engine::Normalized(dir + side * (radius * std::cos(turn)) + up * (radius * std::sin(turn)));
}

engine::Vector3 Flat(const engine::Vector3& v) { return engine::Normalized({v.x, 0, v.z}); }

float FlatAngle(const engine::Vector3& a, const engine::Vector3& b) { return engine::Angle(Flat(a), Flat(b)); }

}  // namespace tf
