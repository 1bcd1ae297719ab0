/*
 * Links a collider component to its record in the physics world and answers questions about where
 * its shape is. OnEnable attaches, OnDisable detaches, and record_ is non-null only in between.
 * Queries flush the world and use the Bullet placement when the record is placed; otherwise
 * ClosestPoint works from the transform hierarchy and bounds collapses to a point.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
std::uint64_t g_nextSerial = 1;
}  // namespace

btVector3 ClosestPointOnShape(const ColliderRecord& r, const btVector3& point) {
    const btTransform t = r.BulletTransform();
    // The shape's frame has no scale of its own, so shapeScale is handed over separately and the
    // result only needs the rigid transform back.
    const Vector3 local = FromBt(t.invXform(point));
    return t(ToBt(r.collider->ClosestPointInShape(local, r.shapeScale)));
}

float DistanceToShape(const ColliderRecord& record, const btVector3& point) {
    return (ClosestPointOnShape(record, point) - point).length();
}

bool ShapeContains(const ColliderRecord& record, const btVector3& point) {
    // An inside point comes back through two transforms with rounding error, so an exact
    // comparison with zero would miss it.
    return DistanceToShape(record, point) <= 1e-5f;
}

std::uint64_t Collider::serial() const {
    // Zero means unassigned, which is why the counter starts at 1. Once given, a serial stays the
    // same, so it can serve as a sort key.
    if (serial_ == 0) serial_ = g_nextSerial++;
    return serial_;
}

void Collider::Awake() { serial(); }

Collider::~Collider() {
    // Normally gone already (OnDisable); this only keeps Bullet from pointing at freed memory.
    if (record_) record_->world->Detach(*this, false);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (record_) record_->world->MarkShapeDirty(*record_);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const Object* o = &gameObject(); o; o = o->parent())
        if (Rigidbody* rb = o->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

ShapePlacement Collider::Placement() const {
    // One walk up the hierarchy for position, rotation and scale together: this runs for every
    // collider on every step.
    const Transform& t = transform();
    Vector3 position = t.localPosition();
    Quaternion rotation = t.localRotation();
    Vector3 scale = t.localScale();
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        // Scale, then rotate, then translate: with a parent at x = 5 scaled by 2 and unrotated, a
        // local x of 1 becomes 7. Position must be updated from the parent's own values before
        // moving up a level.
        position = p->localRotation() * (p->localScale() * position) + p->localPosition();
        rotation = p->localRotation() * rotation;
        scale *= p->localScale();
    }
    // The centre is scaled before it is rotated, as it is authored in the object's unscaled space.
    return {{position + rotation * (shapeCenter() * scale), rotation}, scale};
}

Bounds Collider::bounds() const {
    if (record_) {
        record_->world->Flush();
        if (record_->placed()) {
            btVector3 lo, hi;
            record_->shape.shape->getAabb(record_->BulletTransform(), lo, hi);
            return {FromBt((lo + hi) * btScalar(0.5)), FromBt((hi - lo) * btScalar(0.5))};
        }
    }
    return {transform().position(), {0, 0, 0}};
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    if (record_) {
        record_->world->Flush();
        if (record_->placed()) return FromBt(ClosestPointOnShape(*record_, ToBt(position)));
    }
    const ShapePlacement at = Placement();
    // Only position and rotation are undone; ClosestPointInShape expects the scale still baked in.
    const Vector3 local = glm::inverse(at.pose.rotation) * (position - at.pose.position);
    return at.pose.position + at.pose.rotation * ClosestPointInShape(local, at.scale);
}

void Collider::OnEnable() { PhysicsWorld::Of(world()).Attach(*this); }

void Collider::OnDisable() {
    if (record_) record_->world->Detach(*this, true);
}

void Collider::OnDestroy() {
    // The world may have no physics system at this point, so it is looked up and tested.
    if (auto* physics = world().GetSystem<PhysicsWorld>()) physics->Forget(*this);
}

}  // namespace engine
