#pragma once

// Ambient occlusion baked into vertices when a mesh is built: how much of the sky's light
// reaches a point on a surface, less where nearby surfaces stand in the way (the inside
// corner where a wall meets the ground, a floor meets a wall).

#include "engine/math/Types.h"

#include <span>

namespace engine {

// An axis-aligned box that keeps light out.
struct Occluder {
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};
};

// The share (0..1) of ambient light reaching `point` on a surface facing `normal`: of rays
// spread over the hemisphere about the normal as diffuse light arrives (denser toward the
// normal), those that meet an occluder within `reach` are kept out.
float AmbientReaching(const Vector3& point, const Vector3& normal, std::span<const Occluder> occluders, float reach);

}  // namespace engine
