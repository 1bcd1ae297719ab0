/*
 * Gives game code static access to the queries, ignore rules and gravity of one physics world, so
 * callers need not hold a PhysicsWorld. The ray-like queries default to an unlimited reach, which
 * PhysicsWorld cuts to kMaxQueryDistance, and the queries ignore triggers unless told otherwise.
 * Queries take in colliders that were added or changed, but not transforms that merely moved:
 * SyncTransforms or a fixed step has to push those first.
 */
#pragma once

// The physics of the current world, as game code calls it: Physics::Raycast(...) and friends
// forward to the PhysicsWorld of World::Current(); see PhysicsWorld for the rules they follow.
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"

#include <optional>
#include <vector>

namespace engine {

class Physics {
public:
    static constexpr float kUnlimited = PhysicsWorld::kUnlimited;

    static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                             float maxDistance = kUnlimited,
                                             LayerMask layerMask = kDefaultRaycastLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // Reports one hit per collider, nearest first; equal distances are ordered by collider serial.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kUnlimited,
                                              LayerMask layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static std::optional<RaycastHit> Linecast(const Vector3& start, const Vector3& end,
                                              LayerMask layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // A radius that is not above 0 turns the call into a plain Raycast.
    static std::optional<RaycastHit> SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                                float maxDistance = kUnlimited,
                                                LayerMask layerMask = kDefaultRaycastLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // Defaults to every layer, unlike CheckSphere: a collider on layer 2 is returned here but
    // missed by CheckSphere with its default mask.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask layerMask = kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool CheckSphere(const Vector3& center, float radius, LayerMask layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool CheckCapsule(const Vector3& start, const Vector3& end, float radius,
                             LayerMask layerMask = kDefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    // Moves kinematic bodies at once too, without the velocity that a move during a step would
    // give them.
    static void SyncTransforms();

private:
    static PhysicsWorld& Current();
};

}  // namespace engine
