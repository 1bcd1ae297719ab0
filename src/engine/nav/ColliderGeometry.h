#pragma once

#include "engine/nav/NavGeometry.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Object;

// Navigation input from static colliders: enabled, solid (not triggers) colliders on active
// objects that move with no Rigidbody, on the layers of the mask.
//   BoxCollider      the box, solid, its top walkable
//   MeshCollider     its triangles, walkable where they face up
//   TerrainCollider  the heightfield, walkable
//   Sphere/Capsule   the upright box round them, not walkable (props in the way)
class ColliderGeometry {
public:
    // The colliders on root and its descendants.
    static void Append(const Object& root, LayerMask layers, NavGeometry& geometry);
};

}  // namespace engine
