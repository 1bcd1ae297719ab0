#pragma once

#include "engine/math/Types.h"

namespace tf {

// A direction drawn uniformly from the cone of the given half-angle (degrees) around dir, which
// must be of unit length; the draw goes through the engine's shared random source.
engine::Vector3 DeflectWithinCone(const engine::Vector3& dir, float halfAngle);

// The horizontal part of v, of unit length (zero when v is vertical or zero).
engine::Vector3 Flat(const engine::Vector3& v);

// Degrees between two directions seen from above.
float FlatAngle(const engine::Vector3& a, const engine::Vector3& b);

}  // namespace tf
