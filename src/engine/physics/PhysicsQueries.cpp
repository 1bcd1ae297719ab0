// The queries of PhysicsWorld: rays, lines, sphere casts and overlaps over Bullet's own tests,
// with the engine's layer, trigger and start-inside rules applied in the callbacks.
#include "engine/core/Object.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Hits closer than this to a concave collider's start count as starting inside it.
constexpr float kStartContact = 1e-5f;

// The layer and trigger rule of one query, applied twice. MayAccept drops whole Bullet objects
// early; Accepts then judges the single collider that was hit. Both are needed, because a body
// passes the first test when one of its children qualifies, yet the ray may strike another child.
struct QueryFilter {
    LayerMask mask;
    bool triggers;

    // With the default mask 0xFFFFFFFB, a collider on layer 2 gives LayerBit 4, the two share no
    // bit, and it is refused whatever the trigger setting.
    bool Accepts(const Collider& c) const {
        return (mask & LayerBit(c.gameObject().layer())) != 0 && (triggers || !c.isTrigger());
    }
    // Objects without one of the two engine tags are refused as well, since AnyCollider answers
    // false for them.
    bool MayAccept(const btBroadphaseProxy* proxy) const {
        return AnyCollider(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                           [this](const Collider& c) { return Accepts(c); });
    }
};

QueryFilter MakeFilter(LayerMask mask, QueryTriggerInteraction triggers) {
    return {mask, triggers == QueryTriggerInteraction::Collide};
}

// For a compound shape Bullet puts the child's index into m_triangleIndex. Without shape info, -1
// makes RecordOf fall back to a body's sole child; standalone colliders ignore the index.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Whether a ray from this point may have started inside the hit collider; the bounds check
// keeps the exact test off the common case.
bool StartsInside(const ColliderRecord& record, const btCollisionObject* object, const btVector3& from) {
    // Concave shapes are treated as having no inside; the backface flag set by the ray callbacks
    // deals with rays that start behind their triangles.
    if (!record.collider->isConvex()) return false;
    const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    // A point outside the object's bounds cannot be inside the shape. Without a proxy there are no
    // bounds to consult, so the exact test decides.
    if (proxy && !TestPointAgainstAabb2(proxy->m_aabbMin, proxy->m_aabbMax, from)) return false;
    return ShapeContains(record, from);
}

// A normal is a direction, so a local one is only turned by the object's basis and never shifted
// by its origin.
btVector3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace) {
    return inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
}

// As MakeRay leaves it, direction has length 1 and reach lies above 0 and no higher than
// kMaxQueryDistance. A Bullet hit fraction times reach is therefore a distance in world units.
struct Ray {
    Vector3 origin, direction;
    float reach;
    btVector3 from() const { return ToBt(origin); }
    btVector3 to() const { return ToBt(origin + direction * reach); }
};

// A direction of some length and a positive reach, or nothing to look along.
std::optional<Ray> MakeRay(const Vector3& origin, const Vector3& direction, float maxDistance) {
    const float length = glm::length(direction);
    // Written as negations so that NaN is turned away together with zero and negative values.
    if (!(length > 0) || !(maxDistance > 0)) return std::nullopt;
    // Reach does not depend on the length of the direction: (0, 0, 2) with a maxDistance of 5
    // becomes (0, 0, 1) with reach 5, not 10. An infinite maxDistance becomes 10000.
    return Ray{origin, direction / length, std::min(maxDistance, kMaxQueryDistance)};
}

// Keeps the nearest acceptable hit. Each accepted hit lowers m_closestHitFraction, which shortens
// the ray for the rest of the test, so a later accepted hit is nearer than the one it replaces.
class ClosestRayCallback final : public btCollisionWorld::RayResultCallback {
public:
    ClosestRayCallback(const btVector3& from, QueryFilter filter) : from_(from), filter_(filter) {
        // Triangles seen from behind are skipped, so a ray that starts within a closed mesh passes
        // out of it without a hit.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.MayAccept(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const ColliderRecord* record = RecordOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        // Returning the fraction unchanged keeps the ray at its current length, so colliders
        // beyond a refused one can still be hit.
        if (!record || !filter_.Accepts(*record->collider)) return m_closestHitFraction;
        if (StartsInside(*record, r.m_collisionObject, from_)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hit = record;
        normal = WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace);
        return r.m_hitFraction;
    }

    // Stays null until a hit is accepted, which is how Raycast tells a miss.
    const ColliderRecord* hit = nullptr;
    btVector3 normal{0, 0, 0};

private:
    btVector3 from_;
    QueryFilter filter_;
};

// The nearest hit of every collider along the ray.
class AllRayCallback final : public btCollisionWorld::RayResultCallback {
public:
    // A record stands for one collider, so two children of the same body make two entries although
    // they share a Bullet object.
    struct Hit {
        const ColliderRecord* record;
        btScalar fraction;
        btVector3 normal;
    };

    AllRayCallback(const btVector3& from, QueryFilter filter) : from_(from), filter_(filter) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.MayAccept(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const ColliderRecord* record = RecordOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        if (!record || !filter_.Accepts(*record->collider)) return m_closestHitFraction;
        if (StartsInside(*record, r.m_collisionObject, from_)) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        const btVector3 normal = WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace);
        // One collider can be reported several times, for instance by different triangles of a
        // mesh. If fractions 0.6 and then 0.3 arrive for the same record, the second replaces the
        // first, and a later 0.8 changes nothing.
        auto same = std::find_if(hits.begin(), hits.end(), [&](const Hit& h) { return h.record == record; });
        if (same == hits.end())
            hits.push_back({record, r.m_hitFraction, normal});
        else if (r.m_hitFraction < same->fraction)
            *same = {record, r.m_hitFraction, normal};
        // The fraction is never lowered here, so the ray keeps its full length and colliders
        // behind this one are still reported.
        return m_closestHitFraction;
    }

    std::vector<Hit> hits;

private:
    btVector3 from_;
    QueryFilter filter_;
};

// Keeps the first collider a moving sphere meets, leaving out those it already overlaps at the
// start. It narrows the sweep through m_closestHitFraction in the same way as ClosestRayCallback.
class ClosestSweepCallback final : public btCollisionWorld::ConvexResultCallback {
public:
    ClosestSweepCallback(const btVector3& from, float radius, float reach, QueryFilter filter)
        : from_(from), radius_(radius), reach_(reach), filter_(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.MayAccept(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const ColliderRecord* record = RecordOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
        if (!record || !filter_.Accepts(*record->collider)) return m_closestHitFraction;
        // Convex shapes are measured exactly: a centre 0.4 away with radius 0.5 starts
        // overlapping. Concave ones are judged by the distance travelled before the hit: a
        // fraction of 0.000001 over a reach of 5 is 0.000005, below kStartContact, and is skipped,
        // while 0.2 over the same reach is 1 and counts.
        const bool startsOverlapping = record->collider->isConvex() ? DistanceToShape(*record, from_) < radius_
                                                                    : r.m_hitFraction * reach_ <= kStartContact;
        if (startsOverlapping) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        hit = record;
        point = r.m_hitPointLocal;  // Bullet hands over the point in world space despite the name
        normal = WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
        return r.m_hitFraction;
    }

    const ColliderRecord* hit = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};

private:
    btVector3 from_;
    float radius_;
    float reach_;
    QueryFilter filter_;
};

// Every collider that touches a probe shape.
class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const btCollisionObject* probe, QueryFilter filter, std::vector<const ColliderRecord*>& into)
        : found(into), probe_(probe), filter_(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.MayAccept(proxy); }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Bullet can also report points where the shapes are merely close; a positive distance
        // means that they do not touch.
        if (cp.getDistance() > 0) return 0;
        // The probe may arrive on either side of the pair, and the child index must be taken from
        // the side that holds the other object.
        const bool probeIsA = a->getCollisionObject() == probe_;
        const ColliderRecord* record =
            probeIsA ? RecordOf(b->getCollisionObject(), indexB) : RecordOf(a->getCollisionObject(), indexA);
        // Contacts come point by point, so the same collider can turn up repeatedly; the search
        // keeps each record once.
        if (record && filter_.Accepts(*record->collider) &&
            std::find(found.begin(), found.end(), record) == found.end())
            found.push_back(record);
        return 0;
    }

    std::vector<const ColliderRecord*>& found;

private:
    const btCollisionObject* probe_;
    QueryFilter filter_;
};

// Fills found, a list the caller keeps for its storage.
void Overlaps(btCollisionWorld& world, btCollisionShape& shape, const btTransform& at, QueryFilter filter,
              std::vector<const ColliderRecord*>& found) {
    found.clear();
    // The probe is never added to the world. Its shape carries no user pointer, which lets
    // ChildShapesMayTouch pass it against the children of compound shapes.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(at);
    OverlapCallback callback(&probe, filter, found);
    world.contactTest(&probe, callback);
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                LayerMask layerMask, QueryTriggerInteraction triggers) {
    const auto ray = MakeRay(origin, direction, maxDistance);
    if (!ray) return std::nullopt;
    // Brings pending collider, body and joint changes into Bullet before the test. It comes after
    // the argument check, so a call with nothing to look along costs no flush.
    Flush();
    ClosestRayCallback callback(ray->from(), MakeFilter(layerMask, triggers));
    world_->rayTest(ray->from(), ray->to(), callback);
    if (!callback.hit) return std::nullopt;
    // The fraction is relative to the clipped reach: 0.25 of a reach of 40 is a distance of 10.
    const float distance = callback.m_closestHitFraction * ray->reach;
    return RaycastHit{origin + ray->direction * distance, Normalized(FromBt(callback.normal)), distance,
                      callback.hit->collider};
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 LayerMask layerMask, QueryTriggerInteraction triggers) {
    const auto ray = MakeRay(origin, direction, maxDistance);
    if (!ray) return {};
    Flush();
    AllRayCallback callback(ray->from(), MakeFilter(layerMask, triggers));
    world_->rayTest(ray->from(), ray->to(), callback);
    std::vector<RaycastHit> hits;
    for (const auto& h : callback.hits) {
        const float distance = h.fraction * ray->reach;
        hits.push_back(
            {origin + ray->direction * distance, Normalized(FromBt(h.normal)), distance, h.record->collider});
    }
    // Bullet reports objects in no useful order, so hits are sorted by distance; the serial breaks
    // ties to keep the result repeatable.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider->serial() < b.collider->serial();
    });
    return hits;
}

std::optional<RaycastHit> PhysicsWorld::Linecast(const Vector3& start, const Vector3& end, LayerMask layerMask,
                                                 QueryTriggerInteraction triggers) {
    const Vector3 along = end - start;
    // The segment's length serves as the reach: from (0, 0, 0) to (3, 4, 0) it is 5. Equal end
    // points give length 0 and so no hit, and segments longer than kMaxQueryDistance are cut
    // there.
    return Raycast(start, along, glm::length(along), layerMask, triggers);
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                                   float maxDistance, LayerMask layerMask,
                                                   QueryTriggerInteraction triggers) {
    // Also catches NaN. Without a volume to sweep, the query follows the rules of Raycast,
    // including its start-inside test.
    if (!(radius > 0)) return Raycast(origin, direction, maxDistance, layerMask, triggers);
    const auto ray = MakeRay(origin, direction, maxDistance);
    if (!ray) return std::nullopt;
    Flush();
    btSphereShape sphere(radius);
    ClosestSweepCallback callback(ray->from(), radius, ray->reach, MakeFilter(layerMask, triggers));
    // The identity rotation, in Bullet's x, y, z, w order; a sphere does not need to turn along
    // the way.
    const btQuaternion none(0, 0, 0, 1);
    world_->convexSweepTest(&sphere, btTransform(none, ray->from()), btTransform(none, ray->to()), callback);
    if (!callback.hit) return std::nullopt;
    return RaycastHit{FromBt(callback.point), Normalized(FromBt(callback.normal)),
                      callback.m_closestHitFraction * ray->reach, callback.hit->collider};
}

// Convenience form that returns a new list; callers that query often can pass their own to the
// overload below and reuse its storage.
std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask layerMask,
                                                   QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out, layerMask, triggers);
    return out;
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                                 LayerMask layerMask, QueryTriggerInteraction triggers) {
    // Cleared before the radius check, so a negative or NaN radius leaves an empty list rather
    // than old results. A radius of 0 is allowed and tests a single point.
    out.clear();
    if (!(radius >= 0)) return;
    Flush();
    btSphereShape sphere(radius);
    Overlaps(*world_, sphere, btTransform(btQuaternion(0, 0, 0, 1), ToBt(center)), MakeFilter(layerMask, triggers),
             overlapFound_);
    // overlapFound_ and overlapEntries_ are scratch lists of the world, overwritten by the next
    // overlap query; results are therefore copied to out before returning.
    auto& entries = overlapEntries_;
    entries.clear();
    for (const ColliderRecord* r : overlapFound_)
        entries.emplace_back(glm::distance(center, r->collider->transform().position()), r->collider);
    // The order follows the distance to each collider's transform position, not to its surface. A
    // large box whose position is 5 away comes after a small one at 3, even if the box's side is
    // nearer.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->serial() < b.second->serial();
    });
    for (const auto& e : entries) out.push_back(e.second);
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, LayerMask layerMask,
                               QueryTriggerInteraction triggers) {
    if (!(radius >= 0)) return false;
    Flush();
    btSphereShape sphere(radius);
    // Collects the overlaps just as OverlapSphere does, but skips measuring and sorting them, as
    // the answer depends solely on whether there are any.
    Overlaps(*world_, sphere, btTransform(btQuaternion(0, 0, 0, 1), ToBt(center)), MakeFilter(layerMask, triggers),
             overlapFound_);
    return !overlapFound_.empty();
}

bool PhysicsWorld::CheckCapsule(const Vector3& start, const Vector3& end, float radius, LayerMask layerMask,
                                QueryTriggerInteraction triggers) {
    if (!(radius >= 0)) return false;
    Flush();
    const Vector3 axis = end - start;
    // Bullet's capsule stands along Y, and its height runs between the centres of the caps, so
    // start and end are those centres. From (0, 0, 0) to (0, 2, 0) with radius 0.5, the height is
    // 2, the middle (0, 1, 0) and the full length 3.
    btCapsuleShape capsule(radius, glm::length(axis));
    // Turns the upright capsule onto the line from start to end.
    const Quaternion turn = FromToRotation(kUp, axis);
    Overlaps(*world_, capsule, btTransform(ToBt(turn), ToBt((start + end) * 0.5f)), MakeFilter(layerMask, triggers),
             overlapFound_);
    return !overlapFound_.empty();
}

}  // namespace engine
