#pragma once

// Value types of the physics module: force modes, constraint flags, layer masks, query
// results and contact reports.
#include "engine/math/Types.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class Object;
class Rigidbody;
class Transform;

// How AddForce interprets its vector.
enum class ForceMode {
    Force,           // newtons, over the next step (scaled by the step and divided by the mass)
    Acceleration,    // like Force, but independent of the mass
    Impulse,         // at once: velocity changes by impulse / mass
    VelocityChange,  // at once: velocity changes by the vector itself
};

// Axes a rigid body may not move along or turn about; combine with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// Whether a query reports trigger volumes.
enum class QueryTriggerInteraction { Ignore, Collide };

// Layer masks: bit n stands for layer n.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
// Layer 2 is left out of queries that take the default mask.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerMask kDefaultRaycastLayers = ~(LayerMask{1} << kIgnoreRaycastLayer);
constexpr LayerMask LayerBit(int layer) { return LayerMask{1} << layer; }

// Queries with an unlimited reach stop here: far beyond any map, near enough for float precision.
inline constexpr float kMaxQueryDistance = 10000.0f;

// An axis-aligned box in world space.
struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};  // half the size

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    bool Contains(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
};

struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    // Along the query's direction from its origin; for sphere casts, how far the centre travelled.
    float distance = 0;
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    Object& gameObject() const;
    Transform& transform() const;
};

struct ContactPoint {
    Vector3 point{0, 0, 0};
    // Points away from the other collider, toward the one that receives the report.
    Vector3 normal{0, 0, 0};
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0;  // negative while the colliders overlap
};

// What OnCollisionEnter receives: the other side of the contact.
struct Collision {
    Collider* collider = nullptr;
    Object* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;  // the other side's rigid body, or none
    // The other side's velocity seen from this side, at the first contact point, as it was
    // at the start of the step (before the solver separated the two).
    Vector3 relativeVelocity{0, 0, 0};
    std::vector<ContactPoint> contacts;

    Transform& transform() const;
};

}  // namespace engine
