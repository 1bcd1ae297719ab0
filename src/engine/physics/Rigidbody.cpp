/*
 * Gives an object its rigid body, keeping settings in plain fields while the moving state sits in
 * a Bullet body owned by a record in the world's PhysicsWorld. Setters that affect how that body
 * is built mark the record dirty, and the next flush brings the change in. Velocities, forces and
 * sleep calls go through Live(), which flushes first, so they act on an up-to-date body. With no
 * live body, velocities fall back to the fields and forces are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Object.h"
#include "engine/math/Vectors.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"

#include <limits>

namespace engine {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // Normally gone already (OnDisable); this only keeps Bullet from pointing at freed memory.
    if (record_) record_->world->Detach(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(world()).Attach(*this); }

void Rigidbody::OnDisable() {
    if (record_) record_->world->Detach(*this);
}

// Null while detached, or when the flush leaves the body out of Bullet, so callers must check.
// Flushing first means that a force added right after SetMass already meets the new mass.
BodyRecord* Rigidbody::Live() const {
    if (!record_) return nullptr;
    record_->world->Flush();
    return record_->inWorld ? record_ : nullptr;
}

void Rigidbody::PropertiesChanged() {
    if (record_) record_->world->MarkBodyDirty(*record_);
}

void Rigidbody::SetMass(float mass) {
    if (mass == mass_) return;
    mass_ = mass;
    PropertiesChanged();
}

// Drag is not marked dirty like the other settings, because the world applies it itself before
// each Bullet step.
void Rigidbody::SetDrag(float drag) { drag_ = drag; }
void Rigidbody::SetAngularDrag(float drag) { angularDrag_ = drag; }

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    PropertiesChanged();
}

void Rigidbody::SetUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    PropertiesChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    if (constraints == constraints_) return;
    constraints_ = constraints;
    PropertiesChanged();
}

Vector3 Rigidbody::velocity() const {
    if (const BodyRecord* b = Live()) return FromBt(b->body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (BodyRecord* b = Live()) {
        b->body->setLinearVelocity(ToBt(v));
        // Setting a velocity does not wake a Bullet body, and a sleeping one would not move.
        b->body->activate(true);
    } else {
        velocity_ = v;
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (const BodyRecord* b = Live()) return FromBt(b->body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (BodyRecord* b = Live()) {
        b->body->setAngularVelocity(ToBt(w));
        b->body->activate(true);
    } else {
        angularVelocity_ = w;
    }
}

namespace {
// The vector Bullet should apply: a force or an impulse, mass folded in where the mode wants.
btVector3 Scaled(const btRigidBody& body, const Vector3& v, ForceMode mode) {
    // Bullet multiplies by the inverse mass, so dividing by it here cancels the mass out: at mass
    // 2, a VelocityChange of 3 becomes an impulse of 6 and adds 3 to the velocity. The inverse
    // mass must not be zero; callers turn kinematic bodies away first.
    const bool byMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    return ToBt(byMass ? v / body.getInvMass() : v);
}
bool IsImpulse(ForceMode mode) { return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange; }
}  // namespace

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    BodyRecord* b = Live();
    if (!b || isKinematic_) return;
    btRigidBody& body = *b->body;
    // An impulse changes the velocity at once, while a force accumulates until the next step.
    if (IsImpulse(mode))
        body.applyCentralImpulse(Scaled(body, force, mode));
    else
        body.applyCentralForce(Scaled(body, force, mode));
    body.activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    BodyRecord* b = Live();
    if (!b || isKinematic_) return;
    btRigidBody& body = *b->body;
    // Bullet wants the offset from the centre of mass, not a world point.
    const btVector3 arm = ToBt(position) - body.getCenterOfMassPosition();
    if (IsImpulse(mode))
        body.applyImpulse(Scaled(body, force, mode), arm);
    else
        body.applyForce(Scaled(body, force, mode), arm);
    body.activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    BodyRecord* b = Live();
    if (!b || isKinematic_) return;
    const btVector3 centre = ToBt(explosionPosition);
    btVector3 at = b->body->getCenterOfMassPosition();
    float distance = (at - centre).length();
    // Starting from infinity lets the nearest collider point win even when the centre of mass is
    // closer to the blast.
    if (!b->children.empty()) distance = std::numeric_limits<float>::infinity();
    for (const ColliderRecord* child : b->children) {
        const btVector3 p = ClosestPointOnShape(*child, centre);
        if (const float d = (p - centre).length(); d < distance) {
            distance = d;
            at = p;
        }
    }
    if (explosionRadius > 0 && distance >= explosionRadius) return;
    // With radius 10 and distance 4, 0.6 of the force remains; a radius of zero or less means full
    // force at any distance.
    const float falloff = explosionRadius > 0 ? 1 - distance / explosionRadius : 1;
    // Lowering the centre only tilts the push upwards; the falloff keeps the real distance. For a
    // point 3 to the side, a modifier of 4 gives the direction (0.6, 0.8).
    const Vector3 apparentCentre = explosionPosition - Vector3(0, upwardsModifier, 0);
    const Vector3 direction = Normalized(FromBt(at) - apparentCentre);
    AddForceAtPosition(direction * (explosionForce * falloff), FromBt(at), mode);
}

// Targets are only stored here, so the last call before a step wins.
void Rigidbody::MovePosition(const Vector3& position) { targetPosition_ = position; }
void Rigidbody::MoveRotation(const Quaternion& rotation) { targetRotation_ = glm::normalize(rotation); }

void Rigidbody::Sleep() {
    if (BodyRecord* b = Live(); b && !isKinematic_) {
        // Left in place, the old velocities would carry the body on once it wakes.
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
        b->body->forceActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (BodyRecord* b = Live(); b && !isKinematic_) b->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    const BodyRecord* b = Live();
    return b && b->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
