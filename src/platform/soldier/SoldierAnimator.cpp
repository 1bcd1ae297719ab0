/*
 * Poses a soldier's joints once a frame. Awake records the rest pose and builds the blend; callers
 * then hand in motion through Drive and hits through Flinch, and LateUpdate merges the two,
 * evaluates the blend, lays its rotations over the rest pose and solves both arms as two-bone
 * chains. The arms come last because Reach reads the world positions of torso, shoulders and
 * grips, which the joints before them may have moved. Die stops the posing and hands the figure to
 * the ragdoll, if there is one.
 */
#include "platform/soldier/SoldierAnimator.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "platform/soldier/SoldierRagdoll.h"

#include <cmath>

namespace tf {

engine::Transform* SoldierAnimator::JointOf(SoldierJoint joint) const {
    switch (joint) {
        case SoldierJoint::Hips: return hips.Get();
        case SoldierJoint::Torso: return torso.Get();
        case SoldierJoint::Head: return head.Get();
        case SoldierJoint::ThighL: return thighL.Get();
        case SoldierJoint::ShinL: return shinL.Get();
        case SoldierJoint::ThighR: return thighR.Get();
        case SoldierJoint::ShinR: return shinR.Get();
        case SoldierJoint::Weapon: return weapon.Get();
        case SoldierJoint::Count: break;
    }
    return nullptr;
}

void SoldierAnimator::Awake() {
    // The pose is applied on top of these values, so they have to be read before LateUpdate first
    // turns a joint. A joint that is not set keeps the identity default.
    for (std::size_t i = 0; i < kSoldierJointCount; ++i)
        if (engine::Transform* t = JointOf(static_cast<SoldierJoint>(i)))
            rest_[i] = {t->localPosition(), t->localRotation()};
    blend_ = SoldierPoseBlend({strideLength, runSpeed, blendRate, throwTime, recoil});
    ragdoll_ = GetComponent<SoldierRagdoll>();
}

void SoldierAnimator::Drive(const SoldierMotion& motion) { motion_ = motion; }

void SoldierAnimator::Flinch(const engine::Vector3& from) {
    hitTime_ = engine::Time::timeAsDouble();
    // A hit from the right gives -1 and one from the left 1; straight ahead or behind counts as
    // the right.
    hitSide_ = glm::dot(from - transform().position(), transform().right()) >= 0 ? -1.0f : 1.0f;
}

void SoldierAnimator::Die(const engine::Vector3& from) {
    if (dead_) return;
    dead_ = true;
    engine::Vector3 away = transform().position() - from;
    away.y = 0;
    // The push is horizontal. A source straight above, or at the body's own position, leaves no
    // direction, so the body falls backwards.
    away = glm::length(away) > 1e-4f ? glm::normalize(away) : -transform().forward();
    if (ragdoll_) ragdoll_->Fall(away * deathPush);
}

void SoldierAnimator::Reach(const Arm& arm, const engine::Vector3& free, float onWeapon) {
    if (!arm.upper || !arm.fore || !arm.hand || !torso) return;
    const engine::Transform& body = *torso;
    const engine::Vector3 shoulder = arm.upper->position();
    engine::Vector3 target = body.TransformPoint(free);
    // At onWeapon 0 the hand goes to its free target, at 1 to the grip, and between them along the
    // straight line.
    if (arm.grip) target = engine::Lerp(target, arm.grip->position(), onWeapon);
    // Upper arm and forearm lengths from the figure itself.
    const float upper = std::max(glm::length(arm.fore->localPosition()), 1e-3f);
    const float fore = std::max(glm::length(arm.hand->localPosition()), 1e-3f);
    engine::Vector3 toTarget = target - shoulder;
    // Kept just short of the arm's full length, so the elbow keeps a slight bend: bones of 0.3 and
    // 0.25 reach at most 0.549, and the wrist stops there on the way to a farther target.
    const float reach = std::clamp(glm::length(toTarget), 1e-3f, (upper + fore) * 0.999f);
    const engine::Vector3 dir = glm::length(toTarget) > 1e-5f ? glm::normalize(toTarget) : -body.up();
    engine::Vector3 pole = engine::ProjectOnPlane(body.rotation() * arm.pole, dir);
    pole = glm::length(pole) > 1e-5f ? glm::normalize(pole) : -body.forward();
    // The triangle shoulder, elbow, wrist with its sides' lengths.
    const float cosShoulder =
        std::clamp((upper * upper + reach * reach - fore * fore) / (2 * upper * reach), -1.0f, 1.0f);
    // Law of cosines: with both bones and the reach at 0.3 the cosine is 0.5, so the elbow sits
    // 0.15 along the reach and about 0.26 out towards the pole.
    const float sinShoulder = std::sqrt(1 - cosShoulder * cosShoulder);
    const engine::Vector3 elbow = shoulder + (dir * cosShoulder + pole * sinShoulder) * upper;
    const engine::Vector3 wrist = shoulder + dir * reach;

    // The bones hang along their -Y: turn the upper arm onto the elbow, keeping the elbow's
    // bend in the arm's plane, then the forearm onto the wrist.
    const engine::Vector3 upperDir = glm::normalize(elbow - shoulder);
    engine::Vector3 bend = engine::ProjectOnPlane(wrist - shoulder, upperDir);
    // An almost straight arm leaves nothing to project; the bend points away from the elbow's
    // side, hence the negated pole.
    if (glm::length(bend) < 1e-5f) bend = -pole;
    const engine::Quaternion upperWorld = engine::LookRotation(glm::normalize(bend), -upperDir);
    const engine::Transform* parent = arm.upper->parent();
    const engine::Quaternion parentRotation = parent ? parent->rotation() : engine::IdentityRotation();
    arm.upper->SetLocalRotation(glm::normalize(engine::Inverse(parentRotation) * upperWorld));
    const engine::Vector3 foreDir = glm::normalize(wrist - elbow);
    const engine::Quaternion foreWorld = engine::FromToRotation(upperDir, foreDir) * upperWorld;
    // Relative to the upper arm's new rotation, so the forearm has to be its direct child.
    arm.fore->SetLocalRotation(glm::normalize(engine::Inverse(upperWorld) * foreWorld));
}

void SoldierAnimator::LateUpdate() {
    if (dead_) return;
    SoldierMotion motion = motion_;
    // The hit values replace whatever Drive was given. Before the first Flinch hitTime_ lies far
    // in the past, so no hit seems recent.
    motion.sinceHit = static_cast<float>(engine::Time::timeAsDouble() - hitTime_);
    motion.hitSide = hitSide_;
    blend_.Update(motion, engine::Time::deltaTime());
    const SoldierPose pose = blend_.Evaluate();
    for (std::size_t i = 0; i < kSoldierJointCount; ++i) {
        engine::Transform* t = JointOf(static_cast<SoldierJoint>(i));
        if (!t) continue;
        t->SetLocalRotation(rest_[i].rotation * pose.joints[i]);
    }
    const auto hipsAt = static_cast<std::size_t>(SoldierJoint::Hips);
    const auto weaponAt = static_cast<std::size_t>(SoldierJoint::Weapon);
    if (hips) hips->SetLocalPosition(rest_[hipsAt].position + pose.hipsOffset);
    if (weapon) weapon->SetLocalPosition(rest_[weaponAt].position + pose.weaponOffset);
    Reach({armL.Get(), forearmL.Get(), handL.Get(), gripL.Get(), {-0.5f, -1, 0.1f}}, pose.handL, pose.leftOnWeapon);
    Reach({armR.Get(), forearmR.Get(), handR.Get(), gripR.Get(), {0.8f, -0.8f, -0.3f}}, pose.handR, pose.rightOnWeapon);
}

}  // namespace tf
