#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "platform/soldier/SoldierPose.h"

#include <array>

namespace tf {

class SoldierRagdoll;

// Moves a soldier's figure by pose blending (SoldierPoseBlend) from what the brain tells it
// each frame, and reaches the arms for the hands' targets, on the weapon's grips or off them,
// from shoulder to elbow to wrist. On death the ragdoll beside it takes the figure over.
class SoldierAnimator final : public engine::Component {
public:
    engine::Handle<engine::Transform> hips;
    engine::Handle<engine::Transform> torso;
    engine::Handle<engine::Transform> head;
    engine::Handle<engine::Transform> thighL;
    engine::Handle<engine::Transform> shinL;
    engine::Handle<engine::Transform> thighR;
    engine::Handle<engine::Transform> shinR;
    engine::Handle<engine::Transform> weapon;
    // Each arm: the upper arm turns at the shoulder, the forearm at the elbow; the hand (a
    // child of the forearm) is the wrist. The grips are where the wrists go on the weapon.
    engine::Handle<engine::Transform> armL;
    engine::Handle<engine::Transform> forearmL;
    engine::Handle<engine::Transform> handL;
    engine::Handle<engine::Transform> armR;
    engine::Handle<engine::Transform> forearmR;
    engine::Handle<engine::Transform> handR;
    engine::Handle<engine::Transform> gripL;
    engine::Handle<engine::Transform> gripR;

    float strideLength = 1.4f;  // units per full step cycle at walking speed
    float runSpeed = 4;         // the speed of a full run
    float blendRate = 9;        // how fast the pose follows the state
    float throwTime = 0.7f;     // seconds of a throw
    float recoil = 1;           // scale of the kick of each shot
    float deathPush = 1.6f;     // speed the killing blow gives the body, units per second

    static constexpr auto fields = engine::authored(
        engine::field("hips", &SoldierAnimator::hips), engine::field("torso", &SoldierAnimator::torso),
        engine::field("head", &SoldierAnimator::head), engine::field("thighL", &SoldierAnimator::thighL),
        engine::field("shinL", &SoldierAnimator::shinL), engine::field("thighR", &SoldierAnimator::thighR),
        engine::field("shinR", &SoldierAnimator::shinR), engine::field("weapon", &SoldierAnimator::weapon),
        engine::field("armL", &SoldierAnimator::armL), engine::field("forearmL", &SoldierAnimator::forearmL),
        engine::field("handL", &SoldierAnimator::handL), engine::field("armR", &SoldierAnimator::armR),
        engine::field("forearmR", &SoldierAnimator::forearmR), engine::field("handR", &SoldierAnimator::handR),
        engine::field("gripL", &SoldierAnimator::gripL), engine::field("gripR", &SoldierAnimator::gripR),
        engine::field("strideLength", &SoldierAnimator::strideLength),
        engine::field("runSpeed", &SoldierAnimator::runSpeed), engine::field("blendRate", &SoldierAnimator::blendRate),
        engine::field("throwTime", &SoldierAnimator::throwTime), engine::field("recoil", &SoldierAnimator::recoil),
        engine::field("deathPush", &SoldierAnimator::deathPush));

    // This frame's state (its sinceHit is the animator's own, from Flinch).
    void Drive(const SoldierMotion& motion);
    // A hit from something at this point: the body flinches away from it.
    void Flinch(const engine::Vector3& from);
    // The body falls as a ragdoll, pushed away from the killing blow's source.
    void Die(const engine::Vector3& from);
    bool dead() const { return dead_; }
    const SoldierPoseBlend& blend() const { return blend_; }

    void Awake() override;
    void LateUpdate() override;

private:
    struct Rest {
        engine::Vector3 position{0, 0, 0};
        engine::Quaternion rotation{1, 0, 0, 0};
    };
    struct Arm {
        engine::Transform* upper;
        engine::Transform* fore;
        engine::Transform* hand;
        engine::Transform* grip;
        engine::Vector3 pole;  // where the elbow points, in the torso's space
    };

    engine::Transform* JointOf(SoldierJoint joint) const;
    void Reach(const Arm& arm, const engine::Vector3& free, float onWeapon);

    std::array<Rest, kSoldierJointCount> rest_{};
    SoldierPoseBlend blend_;
    SoldierMotion motion_;
    double hitTime_ = -1e9;
    float hitSide_ = 0;
    bool dead_ = false;
    engine::Handle<SoldierRagdoll> ragdoll_;
};

}  // namespace tf
