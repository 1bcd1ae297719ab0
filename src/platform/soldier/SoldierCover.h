#pragma once

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/math/Types.h"
#include "engine/physics/PhysicsTypes.h"

#include <limits>
#include <optional>

namespace tf {

class SoldierBrain;
class SoldierCoverPoint;

// How a soldier looks for cover.
struct CoverSearch {
    float radius = 12;                                                 // how far from the soldier
    float minThreatDistance = 5;                                       // no cover right under the threat's nose
    float maxThreatDistance = std::numeric_limits<float>::infinity();  // when advancing: only nearer places
    float crouchEyeHeight = 1.1f;  // a crouching soldier's eyes above its feet (the mesh lies a little high)
    engine::LayerMask blockers = 0;
    int directions = 12;  // probes around the soldier when no authored point serves
};

// A place to take cover: an authored point, or a spot of the navigation mesh found behind
// whatever stands between it and the threat.
struct CoverSpot {
    engine::Vector3 position{0, 0, 0};
    engine::Handle<SoldierCoverPoint> point;
};

// Whether a soldier crouching at spot is hidden from an eye at threatEye.
bool HiddenFrom(engine::World& world, const engine::Vector3& spot, const engine::Vector3& threatEye,
                const CoverSearch& search);

// The best cover for seeker (standing at from) against a threat whose eyes are at threatEye:
// free authored points first, then places behind nearby obstacles and probes of the
// navigation mesh around the soldier. Nearer
// places that also bring the soldier closer to the threat are better.
std::optional<CoverSpot> FindCover(engine::World& world, const SoldierBrain& seeker, const engine::Vector3& from,
                                   const engine::Vector3& threatEye, const CoverSearch& search);

}  // namespace tf
