#pragma once

// The Bullet side of colliders and rigid bodies, shared by the physics module's own units.
#include "engine/core/RecycledHeap.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class PhysicsWorld;
struct BodyRecord;

// What a Bullet collision object's user index says its user pointer is.
enum BulletObjectTag : int { kStandaloneTag = 1, kBodyTag = 2 };

// The records come and go as colliders, bodies and joints are switched on and off (pooled
// copies, ragdolls): their storage is recycled.
struct ColliderRecord : RecycledStorage {
    Collider* collider;
    PhysicsWorld* world;
    BuiltShape shape;                           // empty until built, or when the collider cannot make one
    Vector3 shapeScale{1, 1, 1};                // the scale the shape was built for
    bool shapeDirty = true;                     // build the shape again at the next flush
    bool placeDirty = true;                     // decide again where the collider belongs at the next flush
    std::unique_ptr<btCollisionObject> object;  // a static collider or a trigger
    BodyRecord* body = nullptr;                 // or: a child of this body's compound shape
    // Standalone: the pose last given to Bullet. Body child: the pose relative to the body.
    ShapePose pose;
    const Object* parent = nullptr;  // the object's parent when placed, to notice re-parenting
    // Standalone: the world version of the collider's transform when its pose was last pushed;
    // while the transform keeps it, the collider has not moved (0: look again).
    std::uint64_t pushedVersion = 0;

    bool placed() const { return object || body; }
    // Where the shape is in Bullet now; only for placed records.
    btTransform BulletTransform() const;
};

struct BodyRecord : RecycledStorage {
    Rigidbody* rigidbody;
    PhysicsWorld* world;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btDefaultMotionState> motion;  // kinematic targets go through it
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*, RecycledHeapAllocator<ColliderRecord*>> children;  // in the compound's child order
    bool rebuild = true;  // the children or the body's settings changed
    bool inWorld = false;
    ShapePose pose;  // last pose read from or written to the transform
    // Velocities as the solver met them in the current step, for contact reports.
    btVector3 stepLinear{0, 0, 0};
    btVector3 stepAngular{0, 0, 0};
};

class CharacterJoint;

struct JointRecord : RecycledStorage {
    CharacterJoint* joint;
    PhysicsWorld* world;
    std::unique_ptr<btConeTwistConstraint> constraint;  // while both bodies are in Bullet
    BodyRecord* a = nullptr;                            // the joint's own body
    BodyRecord* b = nullptr;                            // the connected body
};

// The collider record behind a Bullet object; for a body, childIndex picks the compound child.
inline const ColliderRecord* RecordOf(const btCollisionObject* object, int childIndex) {
    switch (object->getUserIndex()) {
        case kStandaloneTag: return static_cast<const ColliderRecord*>(object->getUserPointer());
        case kBodyTag: {
            const auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
            if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < body->children.size())
                return body->children[static_cast<std::size_t>(childIndex)];
            return body->children.size() == 1 ? body->children.front() : nullptr;
        }
        default: return nullptr;
    }
}

inline Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
    const ColliderRecord* record = RecordOf(object, childIndex);
    return record ? record->collider : nullptr;
}

// Calls fn for every collider of a Bullet object until it returns true; true if one did.
template <typename Fn>
bool AnyCollider(const btCollisionObject* object, Fn&& fn) {
    switch (object->getUserIndex()) {
        case kStandaloneTag: return fn(*static_cast<const ColliderRecord*>(object->getUserPointer())->collider);
        case kBodyTag:
            for (const ColliderRecord* child : static_cast<const BodyRecord*>(object->getUserPointer())->children)
                if (fn(*child->collider)) return true;
            return false;
        default: return false;
    }
}

// The point of the collider's shape (as Bullet has it) nearest to a world point; the point itself
// when it is inside.
btVector3 ClosestPointOnShape(const ColliderRecord& record, const btVector3& point);
// Whether a world point lies inside (or on) the collider's shape as Bullet has it.
bool ShapeContains(const ColliderRecord& record, const btVector3& point);
// Distance from a world point to the collider's shape as Bullet has it; 0 inside.
float DistanceToShape(const ColliderRecord& record, const btVector3& point);

}  // namespace engine
