#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"
#include "engine/physics/PhysicsTypes.h"

#include <optional>

namespace engine {

struct BodyRecord;

// A body moved by the physics world. Its shape is made of the convex, solid colliders on its
// object and on descendants that have no Rigidbody of their own. A dynamic body writes its pose
// to its transform after every physics step; moving the transform in code teleports it (the
// velocity is kept). A kinematic body is moved by MovePosition/MoveRotation or by its
// transform, and pushes dynamic bodies out of its way.
//
// Drag slows the body by the factor 1 / (1 + drag × step) every step, so any drag >= 0 is stable.
// Angular velocities are in radians per second. A body that leaves physics (its object
// deactivated, or the component disabled) comes back at rest, as pooled objects expect.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);

    // Forces and impulses act on a body that is in the physics world; otherwise they are lost.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddImpulse(const Vector3& impulse) { AddForce(impulse, ForceMode::Impulse); }
    // Also turns the body when position is off its centre of mass (the object's position).
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // A push away from an explosion, applied at the body's collider point nearest to it (its
    // centre when it has no colliders). Its size is explosionForce × (1 − distance / radius):
    // full at the centre, nothing at or beyond the radius (a radius of 0 gives the full force at
    // any distance). The direction is taken from a point upwardsModifier below the explosion, so
    // a positive modifier lifts the bodies it pushes.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

    // Where the body should be after the next step. Kinematic bodies travel there during the
    // step (and push what is in the way); dynamic ones are teleported.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // A sleeping body is left out of the simulation until something touches or wakes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // The body's Bullet side, built now if the world still had it pending; none while the
    // component is not in a physics world.
    BodyRecord* Live() const;
    void PropertiesChanged();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    // Kept while the body is not in a physics world, and handed to it when it joins.
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};
    std::optional<Vector3> targetPosition_;
    std::optional<Quaternion> targetRotation_;
    BodyRecord* record_ = nullptr;

public:
    static constexpr auto fields =
        authored(field("mass", &Rigidbody::mass_), field("drag", &Rigidbody::drag_),
                 field("angularDrag", &Rigidbody::angularDrag_), field("isKinematic", &Rigidbody::isKinematic_),
                 field("useGravity", &Rigidbody::useGravity_), field("constraints", &Rigidbody::constraints_));
};

}  // namespace engine
