#pragma once

#include "engine/core/World.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsTypes.h"

#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btDynamicsWorld;

namespace engine {

struct BodyRecord;
struct ColliderRecord;
struct JointRecord;
class CharacterJoint;

// The physics of one World, over a Bullet discrete dynamics world. Each fixed step of the
// World (0.02 s; none at time scale 0) is one Bullet step of exactly that length:
//   1. colliders and bodies added, removed or reshaped since the last step are brought in;
//   2. transforms moved in code are pushed: static colliders and triggers move there, dynamic
//      bodies are teleported (keeping their velocity), kinematic bodies travel there during the
//      step, as do MovePosition/MoveRotation targets;
//   3. drag, then the Bullet step, gravity (0, -9.81, 0) included;
//   4. dynamic and moved kinematic bodies write their pose to their transforms;
//   5. contact and trigger reports go out (see ContactTracker).
// A world gets its PhysicsWorld from Of() the first time a collider, a rigid body or a query
// needs one; an application that wants the system at a given place among the others adds it
// itself beforehand.
//
// Queries see the colliders as of the last step, plus those added or reshaped since; a transform
// moved in code counts from the next step on, or at once after SyncTransforms().
//
// Query rules:
//   - layerMask selects the layers of the colliders' objects; trigger colliders are left out
//     unless QueryTriggerInteraction::Collide is passed.
//   - A ray, line or sphere cast that starts inside (or on) a convex collider does not report
//     that collider. Rays and lines hit mesh and terrain colliders only from the side their
//     triangles face, so one that starts inside a closed mesh or under the ground passes out.
//   - A sphere cast that starts overlapping a collider does not report it.
//   - An unlimited reach stops at kMaxQueryDistance; a zero direction finds nothing.
//   - Rays use Bullet's fast convex test, as a bare rayTest does: exact on boxes and meshes, up
//     to a few millimetres short or long on capsules.
class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world's PhysicsWorld, added now when it has none.
    static PhysicsWorld& Of(World& world);

    Vector3 gravity() const;
    void SetGravity(const Vector3& g);

    void FixedStep(float dt) override;
    // Pushes transforms moved in code into the physics world now, as the next step would.
    void SyncTransforms();

    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kUnlimited,
                                      LayerMask layerMask = kDefaultRaycastLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // Every collider on the ray once (its nearest hit), nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = kUnlimited,
                                       LayerMask layerMask = kDefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // The first collider between start and end.
    std::optional<RaycastHit> Linecast(const Vector3& start, const Vector3& end,
                                       LayerMask layerMask = kDefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // A sphere swept along the direction; the hit's distance is how far its centre travelled.
    std::optional<RaycastHit> SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                         float maxDistance = kUnlimited, LayerMask layerMask = kDefaultRaycastLayers,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // The colliders touching or inside the sphere, ordered by the distance from the centre to
    // each collider's object position, then by the colliders' creation order.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask layerMask = kAllLayers,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // The same into a list the caller keeps, so that frequent queries allocate nothing.
    void OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                       LayerMask layerMask = kAllLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    bool CheckSphere(const Vector3& center, float radius, LayerMask layerMask = kDefaultRaycastLayers,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // A capsule whose cap centres are start and end.
    bool CheckCapsule(const Vector3& start, const Vector3& end, float radius,
                      LayerMask layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

    // Contacts and trigger reports between the layers stop (or start again). Queries still
    // see both layers.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

    // Bullet's world, with everything pending brought in; for tools and measurements.
    btDiscreteDynamicsWorld& bulletWorld();
    const CollisionFilter& filter() const { return filter_; }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterJoint;
    class Dispatcher;

    void Attach(Collider& c);
    // report: whether triggers it was inside hear about it (not from a destructor).
    void Detach(Collider& c, bool report);
    void Attach(Rigidbody& rb);
    void Detach(Rigidbody& rb);
    void Attach(CharacterJoint& j);
    void Detach(CharacterJoint& j);
    void Forget(const Collider& c) { filter_.Forget(c); }
    void MarkShapeDirty(ColliderRecord& r);
    void MarkBodyDirty(BodyRecord& b);
    void MarkSubtreeDirty(const Object& root);

    // Brings pending additions and reshapes into Bullet.
    void Flush();
    void Unplace(ColliderRecord& r);
    void Place(ColliderRecord& r);
    BodyRecord* TargetBody(const ColliderRecord& r) const;
    void AddStandalone(ColliderRecord& r, const ShapePose& pose);
    void RebuildBody(BodyRecord& b);
    void RemoveFromBullet(BodyRecord& b);
    // Joins the bodies of joints that wait for them once both are in Bullet.
    void ConnectJoints();
    void Disconnect(JointRecord& j);

    // Kinematic bodies travel to moved transforms during the next step, or jump there now.
    void PushTransforms(bool teleportKinematic);
    void PushBody(BodyRecord& b, bool teleportKinematic);
    void PullTransforms();
    void ApplyDrag(float dt);
    static void PreTick(btDynamicsWorld* world, float dt);

    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<Dispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    CollisionFilter filter_;
    ContactTracker contacts_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<JointRecord>> joints_;
    // Lists of single calls, kept for their storage.
    std::vector<Collider*> subtreeColliders_;
    std::vector<const ColliderRecord*> overlapFound_;
    std::vector<std::pair<float, Collider*>> overlapEntries_;
    bool structureDirty_ = false;
};

}  // namespace engine
