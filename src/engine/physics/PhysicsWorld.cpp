/*
 * Keeps a Bullet world in step with the engine's colliders, rigid bodies and joints. Attaching a
 * component creates a record and marks the structure dirty; Flush later places colliders, rebuilds
 * bodies and connects joints, in that order, since each stage relies on the one before. FixedStep
 * flushes, pushes moved transforms, flushes again, applies drag, steps Bullet, pulls the new poses
 * back and then processes contacts. The world's lists own the records, while components and Bullet
 * user pointers merely refer to them.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/math/Rotation.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsRecords.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>

namespace engine {
namespace {

constexpr float kFriction = 0.6f;
// Bullet's defaults (0.8 units/s, 1 rad/s) would put slowly rolling or walking bodies to sleep.
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;
// Bullet treats mass 0 as immovable, so RebuildBody raises a dynamic body's mass to this at least.
constexpr float kMinMass = 1e-7f;

// Bullet collision groups: which kinds of objects meet at all. Static colliders meet moving
// bodies; kinematic bodies meet dynamic ones and triggers; triggers on a rigid body also meet
// static colliders.
enum Group : int {
    // Each value is a single bit, so that MaskOf can combine groups.
    kDynamicGroup = 1,
    kStaticGroup = 2,
    kKinematicGroup = 4,
    kTriggerGroup = 8,
    kBodyTriggerGroup = 16,
};
// The five group bits together: 1 + 2 + 4 + 8 + 16.
constexpr int kAllGroups = 31;

// Bullet pairs two objects when each one's group is in the other's mask, so both entries must
// agree. The static mask is 1 + 16 = 17; a kinematic body has group 4, which is not in 17, so the
// two never pair. A trigger on a body has group 16, which is in it, and its own mask of 31 holds
// the static group.
int MaskOf(int group) {
    switch (group) {
        case kStaticGroup: return kDynamicGroup | kBodyTriggerGroup;
        case kKinematicGroup: return kDynamicGroup | kTriggerGroup | kBodyTriggerGroup;
        case kTriggerGroup: return kDynamicGroup | kKinematicGroup | kBodyTriggerGroup;
        default: return kAllGroups;
    }
}

// Filters the pairs of children inside compound shapes (Bullet calls it per child pair).
bool ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    // Bullet passes shapes here without their objects, so the collider is found through the user
    // pointer that Place sets on each shape.
    const auto* ra = static_cast<const ColliderRecord*>(a->getUserPointer());
    const auto* rb = static_cast<const ColliderRecord*>(b->getUserPointer());
    // A shape without a record, such as the probe of an overlap query, is not subject to the
    // ignore rules.
    if (!ra || !rb) return true;
    return ra->world->filter().ShouldCollide(*ra->collider, *rb->collider);
}

ShapePose TransformPose(const Transform& t) { return {t.position(), t.rotation()}; }

// A convex child's pose in its body's frame, from the local transforms between the two, so that
// it does not change while the body moves.
ShapePose RelativePose(const Collider& c, const Object& bodyObject) {
    // The walk starts at the shape's centre and applies each object's scale, rotation and position
    // up to, but not including, the body. For centre (1, 0, 0) on a child with uniform scale 2 at
    // (0, 2, 0) it gives (2, 2, 0); a uniform body scale of 3 then makes it (6, 6, 0), in world
    // units along the body's axes.
    Vector3 p = c.shapeCenter();
    Quaternion q{1, 0, 0, 0};
    for (const Object* o = &c.gameObject(); o && o != &bodyObject; o = o->parent()) {
        const Transform& t = o->transform();
        p = t.localRotation() * (t.localScale() * p) + t.localPosition();
        q = t.localRotation() * q;
    }
    if (&c.gameObject() == &bodyObject)
        p *= bodyObject.transform().lossyScale();
    else
        p = bodyObject.transform().lossyScale() * p;
    // Repeated products drift away from unit length, so the rotation is normalised at the end.
    return {p, glm::normalize(q)};
}

}  // namespace

btTransform ColliderRecord::BulletTransform() const {
    if (object) return object->getWorldTransform();
    // The pose of a body's child is relative, so the body's current transform is put in front. The
    // btRigidBody must exist by then; Flush builds it right after placing the children.
    return body->body->getWorldTransform() * ToBt(pose);
}

// Adds the engine's layer and pair rules to Bullet's own decision whether two objects collide and
// push each other.
class PhysicsWorld::Dispatcher final : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* configuration, const CollisionFilter& filter)
        : btCollisionDispatcher(configuration), filter_(filter) {}

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsCollision(a, b) && MayTouch(a, b);
    }
    // Also asked for manifolds kept from before a pair was ignored.
    bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsResponse(a, b) && MayTouch(a, b);
    }

private:
    // True if at least one collider of a should collide with one of b. If a body has children on
    // layers 3 and 4 and only 3 ignores layer 5, the pair with an object on 5 is kept for the
    // other child; ChildShapesMayTouch then drops the ignored one.
    bool MayTouch(const btCollisionObject* a, const btCollisionObject* b) const {
        return AnyCollider(a, [&](const Collider& ca) {
            return AnyCollider(b, [&](const Collider& cb) { return filter_.ShouldCollide(ca, cb); });
        });
    }

    // Refers to the world's own filter, so changed rules are seen without informing the
    // dispatcher.
    const CollisionFilter& filter_;
};

bool BulletMemoryInstalled();

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<Dispatcher>(configuration_.get(), filter_)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    (void)BulletMemoryInstalled();  // links the recycled Bullet allocator into every program
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Static colliders keep their bounds until they are moved (PushTransforms updates them).
    world_->setForceUpdateAllAabbs(false);
    // The last argument asks for the call before each internal step rather than after it. Passing
    // this stores it as the world's user info, from which PreTick recovers it.
    world_->setInternalTickCallback(&PhysicsWorld::PreTick, this, true);
    // These callbacks are global to Bullet and shared by all worlds, so the function holds no
    // state and finds the filter through the records.
    gCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
}

PhysicsWorld::~PhysicsWorld() {
    contacts_.Clear();
    // Joints go first because their constraints refer to the rigid bodies. The components' record
    // pointers are cleared along the way, as the records die with this world.
    for (auto& j : joints_) {
        Disconnect(*j);
        j->joint->record_ = nullptr;
    }
    for (auto& b : bodies_) {
        RemoveFromBullet(*b);
        b->rigidbody->record_ = nullptr;
    }
    for (auto& r : colliders_) {
        // Colliders that are children of a body have no object of their own; they left Bullet
        // together with the body.
        if (r->object) world_->removeCollisionObject(r->object.get());
        r->collider->record_ = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Of(World& world) {
    // Each World gets one PhysicsWorld, created when it is first asked for.
    if (auto* physics = world.GetSystem<PhysicsWorld>()) return *physics;
    return world.AddSystem(std::make_unique<PhysicsWorld>());
}

Vector3 PhysicsWorld::gravity() const { return FromBt(world_->getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& g) {
    world_->setGravity(ToBt(g));
    // Bullet only tells the bodies that are awake.
    for (auto& b : bodies_)
        if (b->body && b->rigidbody->useGravity()) b->body->setGravity(ToBt(g));
}

// ---- Membership -------------------------------------------------------------------------------

void PhysicsWorld::Attach(Collider& c) {
    // Attaching twice is harmless: an existing record is kept.
    if (c.record_) return;
    auto r = std::make_unique<ColliderRecord>();
    r->collider = &c;
    r->world = this;
    c.record_ = r.get();
    colliders_.push_back(std::move(r));
    structureDirty_ = true;
}

void PhysicsWorld::Detach(Collider& c, bool report) {
    ColliderRecord* r = c.record_;
    if (!r) return;
    // The exits are gathered while the collider still has its record but sent last, so that
    // whatever the reports set off meets lists that no longer contain it.
    auto exits = contacts_.ColliderRemoved(c);
    Unplace(*r);
    c.record_ = nullptr;
    std::erase_if(colliders_, [&](const auto& p) { return p.get() == r; });
    if (report && !c.world().tearingDown()) ContactTracker::SendTriggerExits(exits);
}

void PhysicsWorld::Attach(Rigidbody& rb) {
    if (rb.record_) return;
    auto b = std::make_unique<BodyRecord>();
    b->rigidbody = &rb;
    b->world = this;
    rb.record_ = b.get();
    bodies_.push_back(std::move(b));
    // Colliders below the object may now belong to this body, so the next flush decides their
    // place again.
    MarkSubtreeDirty(rb.gameObject());
    structureDirty_ = true;
}

void PhysicsWorld::Detach(Rigidbody& rb) {
    BodyRecord* b = rb.record_;
    if (!b) return;
    // Its joints wait for it to come back.
    for (auto& j : joints_)
        if (j->a == b || j->b == b) Disconnect(*j);
    RemoveFromBullet(*b);
    // The record is about to be freed, so its children must let go of it. They stay unplaced until
    // the next flush, for which MarkSubtreeDirty marks them below.
    for (ColliderRecord* child : b->children) child->body = nullptr;
    b->children.clear();
    rb.record_ = nullptr;
    // It comes back at rest, as pooled objects expect.
    rb.velocity_ = rb.angularVelocity_ = Vector3(0, 0, 0);
    rb.targetPosition_.reset();
    rb.targetRotation_.reset();
    // Frees the record; b must not be used after this.
    std::erase_if(bodies_, [&](const auto& p) { return p.get() == b; });
    MarkSubtreeDirty(rb.gameObject());
}

void PhysicsWorld::Attach(CharacterJoint& j) {
    if (j.record_) return;
    auto r = std::make_unique<JointRecord>();
    r->joint = &j;
    r->world = this;
    j.record_ = r.get();
    joints_.push_back(std::move(r));
    structureDirty_ = true;
}

void PhysicsWorld::Detach(CharacterJoint& j) {
    JointRecord* r = j.record_;
    if (!r) return;
    Disconnect(*r);
    j.record_ = nullptr;
    std::erase_if(joints_, [&](const auto& p) { return p.get() == r; });
}

void PhysicsWorld::Disconnect(JointRecord& j) {
    if (!j.constraint) return;
    // The constraint must leave the world before it is freed. Both bodies are then woken, because
    // one that the joint held in place may now have to fall.
    world_->removeConstraint(j.constraint.get());
    for (BodyRecord* body : {j.a, j.b})
        if (body && body->body) body->body->activate(true);
    j.constraint.reset();
    j.a = j.b = nullptr;
    // Lets the next flush try to connect the joint again, provided it is still attached and both
    // bodies are in Bullet.
    structureDirty_ = true;
}

void PhysicsWorld::ConnectJoints() {
    for (auto& jp : joints_) {
        JointRecord& j = *jp;
        // Connected joints are left alone; the others are tried again at each flush that has work
        // to do.
        if (j.constraint) continue;
        const CharacterJoint& joint = *j.joint;
        const Rigidbody* own = joint.GetComponent<Rigidbody>();
        const Rigidbody* other = joint.connectedBody.Get();
        // A joint needs two different bodies with records, and the check below requires both to be
        // in this Bullet world. Until then it simply waits, which is no error.
        if (!own || !other || own == other || !own->record_ || !other->record_) continue;
        BodyRecord& a = *own->record_;
        BodyRecord& b = *other->record_;
        if (!a.inWorld || !b.inWorld || a.world != this || b.world != this) continue;
        // The joint's frame in the world: at the anchor, its X axis along the limb (Bullet's
        // twist axis), then the same frame seen from each body.
        const Transform& t = joint.transform();
        // An axis too short to normalise is replaced by straight down.
        const Vector3 along = glm::length(joint.axis) > 1e-6f ? glm::normalize(joint.axis) : Vector3(0, -1, 0);
        const Quaternion turn = FromToRotation(Vector3(1, 0, 0), along);
        const btTransform frame(ToBt(glm::normalize(t.rotation() * turn)), ToBt(t.TransformPoint(joint.anchor)));
        // Undoing the body's transform expresses the world frame in the body's own space. Both
        // frames coincide at this moment, so the pose at connection is the joint's rest pose.
        const btTransform inA = a.body->getWorldTransform().inverse() * frame;
        const btTransform inB = b.body->getWorldTransform().inverse() * frame;
        auto constraint = std::make_unique<btConeTwistConstraint>(*a.body, *b.body, inA, inB);
        // Limits are given in degrees, and negative ones count as 0: a swingLimit of 30 becomes
        // about 0.524 radians and applies to both swing directions.
        const float swing = glm::radians(std::max(joint.swingLimit, 0.0f));
        // A firm limit: limbs stop at it rather than sink past it.
        constraint->setLimit(swing, swing, glm::radians(std::max(joint.twistLimit, 0.0f)), 0.9f, 0.6f, 1.0f);
        // Linked limbs overlap at the joint: they do not collide with each other.
        world_->addConstraint(constraint.get(), true);
        a.body->activate(true);
        b.body->activate(true);
        j.a = &a;
        j.b = &b;
        j.constraint = std::move(constraint);
    }
}

void PhysicsWorld::MarkShapeDirty(ColliderRecord& r) {
    r.shapeDirty = true;
    // Makes PushTransforms look at the collider again even if its transform has not changed.
    r.pushedVersion = 0;
    structureDirty_ = true;
}

void PhysicsWorld::MarkBodyDirty(BodyRecord& b) {
    b.rebuild = true;
    structureDirty_ = true;
}

// Merely marks the colliders that have records; they are moved between bodies and standalone
// objects at the next flush.
void PhysicsWorld::MarkSubtreeDirty(const Object& root) {
    subtreeColliders_.clear();
    root.CollectInChildren(subtreeColliders_, true);
    for (Collider* c : subtreeColliders_)
        if (c->record_) c->record_->placeDirty = true;
    structureDirty_ = true;
}

// ---- Bringing changes into Bullet -------------------------------------------------------------

void PhysicsWorld::Flush() {
    // Returning at once when nothing changed is what lets each query call this first.
    if (!structureDirty_) return;
    // Cleared before the work, because Unplace may set it again while taking colliders off bodies.
    // The next flush then runs once more and finds little to do.
    structureDirty_ = false;
    for (auto& r : colliders_)
        if (r->placeDirty || r->shapeDirty) Place(*r);
    // Comes after the colliders: Place changes the children of bodies and marks those bodies for
    // rebuilding.
    for (auto& b : bodies_)
        if (b->rebuild) RebuildBody(*b);
    ConnectJoints();
}

BodyRecord* PhysicsWorld::TargetBody(const ColliderRecord& r) const {
    const Collider& c = *r.collider;
    // Triggers and concave shapes stay standalone even under a rigid body.
    if (c.isTrigger() || !c.isConvex()) return nullptr;
    Rigidbody* rb = c.attachedRigidbody();
    // A body that is not attached yet counts as none. The collider stands alone until Attach marks
    // the body's subtree and the next flush moves it over.
    return rb && rb->record_ && rb->record_->world == this ? rb->record_ : nullptr;
}

void PhysicsWorld::Unplace(ColliderRecord& r) {
    if (r.object) {
        world_->removeCollisionObject(r.object.get());
        r.object.reset();
    }
    if (r.body) {
        std::erase(r.body->children, &r);
        // The compound still points at this child's shape, so the body leaves Bullet until
        // RebuildBody gives it a new compound.
        RemoveFromBullet(*r.body);
        structureDirty_ = true;
        r.body = nullptr;
    }
}

void PhysicsWorld::Place(ColliderRecord& r) {
    Collider& c = *r.collider;
    // Must come first: the old object or compound refers to the shape that may be replaced below.
    Unplace(r);
    const ShapePlacement at = c.Placement();
    const Vector3 scale = at.scale;
    // A collider that merely changes its place at the same scale keeps its shape.
    if (r.shapeDirty || scale != r.shapeScale) {
        r.shape = c.BuildShape(scale);
        r.shapeScale = scale;
        if (r.shape.shape) r.shape.shape->setUserPointer(&r);
        if (!c.isConvex() && c.attachedRigidbody())
            Log::Warningf("{} on \"{}\" is under a Rigidbody but cannot move with it; it stays static",
                          ComponentRegistry::Global().NameOf(c), c.name());
    }
    r.shapeDirty = false;
    r.placeDirty = false;
    r.parent = c.gameObject().parent();
    // Without a shape the collider stays out of Bullet. Its dirty flags are already cleared, so it
    // is not tried again until something marks it.
    if (!r.shape.shape) return;
    if (BodyRecord* target = TargetBody(r)) {
        r.body = target;
        r.pose = RelativePose(c, target->rigidbody->gameObject());
        auto& kids = target->children;
        // Children are kept in serial order, so the compound does not depend on the order of
        // attaching: inserting 5 into 3, 9 gives 3, 5, 9. RebuildBody adds shapes in this same
        // order, which makes a Bullet child index valid for this list.
        kids.insert(std::upper_bound(kids.begin(), kids.end(), &r,
                                     [](const ColliderRecord* x, const ColliderRecord* y) {
                                         return x->collider->serial() < y->collider->serial();
                                     }),
                    &r);
        RemoveFromBullet(*target);
        return;
    }
    AddStandalone(r, at.pose);
}

void PhysicsWorld::AddStandalone(ColliderRecord& r, const ShapePose& pose) {
    const Collider& c = *r.collider;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(r.shape.shape.get());
    r.pose = pose;
    r.pushedVersion = 0;
    object->setWorldTransform(ToBt(r.pose));
    object->setUserPointer(&r);
    object->setUserIndex(kStandaloneTag);
    object->setFriction(kFriction);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    int group = kStaticGroup;
    if (c.isTrigger()) {
        // A trigger reports contacts but pushes nothing.
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        group = c.attachedRigidbody() ? kBodyTriggerGroup : kTriggerGroup;
    }
    object->setCollisionFlags(flags);
    // Sleeping static colliders keep their bounds between moves; triggers stay awake so that
    // bodies resting in them, and static colliders under a moving trigger, are still seen.
    object->forceActivationState(c.isTrigger() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world_->addCollisionObject(object.get(), group, MaskOf(group));
    // The world keeps just a raw pointer; the record owns the object and must outlast its stay
    // there, which Unplace and the destructor see to.
    r.object = std::move(object);
}

void PhysicsWorld::RemoveFromBullet(BodyRecord& b) {
    // Set even when the body is already out, so the next flush builds it again. The btRigidBody
    // itself is kept along with its pose and velocities.
    b.rebuild = true;
    if (!b.inWorld) return;
    world_->removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorld::RebuildBody(BodyRecord& b) {
    // Bullet takes in the group, mask and gravity when a body is added, so the body is removed,
    // changed and added again.
    RemoveFromBullet(b);
    const Rigidbody& rb = *b.rigidbody;
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    for (ColliderRecord* child : b.children) compound->addChildShape(ToBt(child->pose), child->shape.shape.get());
    const float mass = rb.isKinematic() ? 0.0f : std::max(rb.mass(), kMinMass);
    btVector3 inertia(0, 0, 0);
    // Without colliders the inertia stays zero, which Bullet reads as a body that torques cannot
    // turn.
    if (mass > 0 && !b.children.empty()) compound->calculateLocalInertia(mass, inertia);

    // The first build takes its pose from the transform and its velocities from the component.
    // Later builds keep the same btRigidBody, so its motion continues and joint constraints that
    // refer to it stay valid.
    if (!b.body) {
        b.pose = TransformPose(rb.transform());
        b.motion = std::make_unique<btDefaultMotionState>(ToBt(b.pose));
        btRigidBody::btRigidBodyConstructionInfo info(mass, b.motion.get(), compound.get(), inertia);
        info.m_friction = kFriction;
        info.m_linearSleepingThreshold = kSleepLinear;
        info.m_angularSleepingThreshold = kSleepAngular;
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(kBodyTag);
        b.body->setLinearVelocity(ToBt(rb.velocity_));
        b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
    } else {
        b.body->setCollisionShape(compound.get());
        b.body->setMassProps(mass, inertia);
    }
    b.compound = std::move(compound);  // the old shape goes once the body no longer uses it

    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb.isKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.setFlags(rb.useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    const auto c = rb.constraints();
    // Turns a frozen axis into a factor of 0 and a free one into 1: FreezeRotation is 16 + 32 +
    // 64, so the angular factor becomes (0, 0, 0) while the linear one stays (1, 1, 1).
    auto free = [&](RigidbodyConstraints f) { return HasFlag(c, f) ? btScalar(0) : btScalar(1); };
    body.setLinearFactor({free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                          free(RigidbodyConstraints::FreezePositionZ)});
    body.setAngularFactor({free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                           free(RigidbodyConstraints::FreezeRotationZ)});
    body.setDamping(0, 0);  // drag is ours (ApplyDrag)
    // The world-space inertia depends on the mass properties and angular setup just changed, so it
    // is refreshed before the body is added.
    body.updateInertiaTensor();

    const int group = rb.isKinematic() ? kKinematicGroup : kDynamicGroup;
    world_->addRigidBody(&body, group, MaskOf(group));
    // The flag merely stops Bullet from assigning gravity; a value left from when the body still
    // used gravity has to be cleared by hand.
    if (!rb.useGravity()) body.setGravity(btVector3(0, 0, 0));
    if (rb.isKinematic()) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // A body that was kinematic is still barred from sleeping, and activate alone does not
        // lift that state, so it is forced back to normal first.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    b.inWorld = true;
    b.rebuild = false;
}

// ---- Transforms -------------------------------------------------------------------------------

void PhysicsWorld::PushTransforms(bool teleportKinematic) {
    for (auto& rp : colliders_) {
        ColliderRecord& r = *rp;
        if (!r.placed()) continue;
        const Collider& c = *r.collider;
        // A new parent may mean a different body. The change is only marked here, which is why
        // callers flush again after pushing.
        if (c.gameObject().parent() != r.parent) {
            r.placeDirty = true;
            structureDirty_ = true;
            continue;
        }
        if (!r.object) {
            // A body's child moves with the body; only a new scale reshapes it.
            if (c.transform().lossyScale() != r.shapeScale) r.placeDirty = structureDirty_ = true;
            continue;
        }
        // Most colliders stand still: one that has not moved since it was last pushed is not
        // placed again.
        const Transform& t = c.transform();
        t.localToWorldMatrix();  // brings its version up to date
        const std::uint64_t version = t.worldVersion();
        if (version == r.pushedVersion) continue;
        const ShapePlacement at = c.Placement();
        // A different scale needs a new shape, not just a new pose, so this is left to Place.
        if (at.scale != r.shapeScale) {
            r.placeDirty = true;
            structureDirty_ = true;
            continue;
        }
        r.pushedVersion = version;
        // The version can be new while the pose is not, as on the first push after AddStandalone
        // sets pushedVersion to 0.
        if (at.pose == r.pose) continue;
        r.pose = at.pose;
        r.object->setWorldTransform(ToBt(at.pose));
        // Needed because Bullet does not refresh the bounds of sleeping objects here; without it,
        // queries and contacts would use the old place.
        world_->updateSingleAabb(r.object.get());
    }
    for (auto& b : bodies_)
        if (b->inWorld) PushBody(*b, teleportKinematic);
}

void PhysicsWorld::PushBody(BodyRecord& b, bool teleportKinematic) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    const Object& owner = rb.gameObject();

    bool childMoved = false;
    // The index serves both the children list and the compound, which share one order.
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        ColliderRecord& child = *b.children[i];
        const ShapePose rel = RelativePose(*child.collider, owner);
        if (rel == child.pose) continue;
        child.pose = rel;
        // The last argument puts off the compound's bounds, which are then computed once after the
        // loop.
        b.compound->updateChildTransform(static_cast<int>(i), ToBt(rel), false);
        childMoved = true;
    }
    if (childMoved) b.compound->recalculateLocalAabb();

    const ShapePose now = TransformPose(rb.transform());
    const bool targeted = rb.targetPosition_ || rb.targetRotation_;
    if (!targeted && now == b.pose && !childMoved) return;
    // Starts from the transform if it was changed since the last step, otherwise from Bullet's
    // pose; the targets then replace their own part. With just a target position, the rotation is
    // kept.
    ShapePose target = now != b.pose ? now : FromBt(body.getWorldTransform());
    if (rb.targetPosition_) target.position = *rb.targetPosition_;
    if (rb.targetRotation_) target.rotation = *rb.targetRotation_;
    const btTransform t = ToBt(target);
    if (rb.isKinematic() && !teleportKinematic) {
        // Bullet moves it there during the step, with the matching velocity.
        b.motion->setWorldTransform(t);
        // The targets stay set, as PullTransforms needs them to know that this body was moved.
        return;
    }
    body.setWorldTransform(t);
    // Moving the interpolation pose along keeps Bullet from reading a teleport as motion when it
    // derives a kinematic body's velocity.
    body.setInterpolationWorldTransform(t);
    b.motion->setWorldTransform(t);
    // A dynamic body uses up its targets here; a kinematic one keeps them for the next step.
    if (!rb.isKinematic()) {
        rb.targetPosition_.reset();
        rb.targetRotation_.reset();
        body.activate(true);
    }
    world_->updateSingleAabb(&body);
}

void PhysicsWorld::PullTransforms() {
    for (auto& bp : bodies_) {
        BodyRecord& b = *bp;
        if (!b.inWorld) continue;
        Rigidbody& rb = *b.rigidbody;
        Transform& t = rb.transform();
        const bool targeted = rb.targetPosition_ || rb.targetRotation_;
        // A kinematic body follows its transform unless a target moved it, so just the targeted
        // case is written back. A sleeping dynamic body has not moved and is skipped.
        if (rb.isKinematic() ? targeted : b.body->isActive()) {
            const btTransform& w = b.body->getWorldTransform();
            t.SetPositionAndRotation(FromBt(w.getOrigin()), FromBt(w.getRotation()));
        }
        rb.targetPosition_.reset();
        rb.targetRotation_.reset();
        // Read back from the transform rather than from Bullet, so that rounding on the way
        // through parent transforms is not taken for a move in PushBody.
        b.pose = TransformPose(t);
    }
}

void PhysicsWorld::ApplyDrag(float dt) {
    for (auto& b : bodies_) {
        if (!b->inWorld || !b->body->isActive() || b->rigidbody->isKinematic()) continue;
        const Rigidbody& rb = *b->rigidbody;
        // Dividing never reverses the motion, however strong the drag: a speed of 10 with drag 2
        // and a step of 0.02 becomes 10 / 1.04, about 9.62.
        if (rb.drag() > 0) b->body->setLinearVelocity(b->body->getLinearVelocity() / (1 + rb.drag() * dt));
        if (rb.angularDrag() > 0)
            b->body->setAngularVelocity(b->body->getAngularVelocity() / (1 + rb.angularDrag() * dt));
    }
}

void PhysicsWorld::PreTick(btDynamicsWorld* world, float dt) {
    auto* self = static_cast<PhysicsWorld*>(world->getWorldUserInfo());
    for (auto& b : self->bodies_) {
        if (!b->inWorld) continue;
        const btRigidBody& body = *b->body;
        // What the solver will meet: the velocity after this step's forces and gravity.
        b->stepLinear = body.getLinearVelocity() + body.getTotalForce() * (body.getInvMass() * dt);
        b->stepAngular = body.getAngularVelocity();
    }
}

void PhysicsWorld::SyncTransforms() {
    Flush();
    PushTransforms(true);
    // Pushing can discover new parents and scales, which it only marks; this second flush carries
    // them out.
    Flush();
}

void PhysicsWorld::FixedStep(float dt) {
    Flush();
    // Kinematic bodies are not teleported here, so that they push others with a proper velocity
    // during the step.
    PushTransforms(false);
    Flush();
    ApplyDrag(dt);
    // With 0 substeps Bullet takes a single step of exactly dt, without splitting or interpolating
    // time.
    world_->stepSimulation(dt, 0, dt);
    PullTransforms();
    // Comes last, when the transforms already hold the poses after the step.
    contacts_.AfterStep(*dispatcher_, filter_);
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() {
    // Callers get a world in which pending changes are already applied.
    Flush();
    return *world_;
}

// ---- Ignoring ---------------------------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The dispatcher and the child shape callback ask filter_ whenever they judge a pair, so
    // nothing in Bullet has to be rebuilt.
    filter_.SetLayersIgnored(layerA, layerB, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return filter_.LayersIgnored(layerA, layerB);
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    filter_.SetPairIgnored(a, b, ignore);
    // Bodies resting on each other must notice.
    for (const Collider* c : {&a, &b})
        if (c->record_ && c->record_->body && c->record_->body->body) c->record_->body->body->activate(true);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const { return filter_.PairIgnored(a, b); }

}  // namespace engine
