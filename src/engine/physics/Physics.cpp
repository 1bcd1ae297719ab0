/*
 * Gives callers static access to physics without holding a world. Each function looks up the
 * current World's PhysicsWorld through Current and forwards its arguments unchanged, returning
 * whatever that call returns. Nothing is cached or stored here, so settings such as gravity and
 * the ignore rules belong to the world that was current when they were set.
 */
#include "engine/physics/Physics.h"

namespace engine {

// Looked up again on every call, so a change of current World takes effect at the next call. A
// reference kept from here would go on naming the earlier one.
PhysicsWorld& Physics::Current() { return PhysicsWorld::Of(World::Current()); }

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           LayerMask layerMask, QueryTriggerInteraction triggers) {
    return Current().Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            LayerMask layerMask, QueryTriggerInteraction triggers) {
    return Current().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::Linecast(const Vector3& start, const Vector3& end, LayerMask layerMask,
                                            QueryTriggerInteraction triggers) {
    return Current().Linecast(start, end, layerMask, triggers);
}

std::optional<RaycastHit> Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                              float maxDistance, LayerMask layerMask,
                                              QueryTriggerInteraction triggers) {
    return Current().SphereCast(origin, radius, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask layerMask,
                                              QueryTriggerInteraction triggers) {
    return Current().OverlapSphere(center, radius, layerMask, triggers);
}

bool Physics::CheckSphere(const Vector3& center, float radius, LayerMask layerMask, QueryTriggerInteraction triggers) {
    return Current().CheckSphere(center, radius, layerMask, triggers);
}

bool Physics::CheckCapsule(const Vector3& start, const Vector3& end, float radius, LayerMask layerMask,
                           QueryTriggerInteraction triggers) {
    return Current().CheckCapsule(start, end, radius, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Current().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return Current().GetIgnoreLayerCollision(layerA, layerB);
}

// The rule goes to the current World's physics, whichever world the two colliders belong to; with
// several worlds, the right one has to be current first.
void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    Current().IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) { return Current().GetIgnoreCollision(a, b); }

Vector3 Physics::gravity() { return Current().gravity(); }
void Physics::SetGravity(const Vector3& g) { Current().SetGravity(g); }
// Acts on the current World alone, so transforms changed in another world need their own call
// while that one is current.
void Physics::SyncTransforms() { Current().SyncTransforms(); }

}  // namespace engine
