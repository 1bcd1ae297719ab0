#pragma once

// The poses of a soldier's figure and how they blend. A pose turns each joint from its rest
// (standing, arms down) and says where the hands go; the blend mixes the poses of the
// soldier's state (standing, walking, running, crouching; holding, aiming, reloading,
// throwing) with weights that ease toward the state, so that every change of state is a
// smooth transition, and adds the short motions on top (recoil of a shot, flinch of a hit).

#include "engine/math/Types.h"

#include <array>

namespace tf {

enum class SoldierJoint { Hips, Torso, Head, ThighL, ShinL, ThighR, ShinR, Weapon, Count };
inline constexpr std::size_t kSoldierJointCount = static_cast<std::size_t>(SoldierJoint::Count);

struct SoldierPose {
    std::array<engine::Quaternion, kSoldierJointCount> joints;
    engine::Vector3 hipsOffset{0, 0, 0};    // from the hips' rest position, in the body's space
    engine::Vector3 weaponOffset{0, 0, 0};  // from the weapon's rest position, in the torso's space
    // Where each hand reaches, in the torso's space, and how much it holds its grip on the
    // weapon instead (1: on the grip).
    engine::Vector3 handL{-0.25f, -0.1f, 0};
    engine::Vector3 handR{0.25f, -0.1f, 0};
    float leftOnWeapon = 1;
    float rightOnWeapon = 1;

    SoldierPose();
    engine::Quaternion& operator[](SoldierJoint j) { return joints[static_cast<std::size_t>(j)]; }
    const engine::Quaternion& operator[](SoldierJoint j) const { return joints[static_cast<std::size_t>(j)]; }

    // The pose t of the way from a to b (t clamped to 0..1).
    static SoldierPose Blend(const SoldierPose& a, const SoldierPose& b, float t);
};

// The poses themselves, procedural: the locomotion cycles take the stride's phase (radians),
// the timed motions how far they have come (0..1).
namespace soldier_poses {
SoldierPose Stand();
SoldierPose Walk(float phase);
SoldierPose Run(float phase);
SoldierPose Crouch();
// Upper body: the weapon held low across the body, at the shoulder, being reloaded, or held in
// the left hand while the right throws.
SoldierPose Hold();
SoldierPose Aim();
SoldierPose Reload(float progress);
SoldierPose Throw(float progress);
}  // namespace soldier_poses

// What the soldier is doing this frame, as its brain and gun tell it.
struct SoldierMotion {
    float speed = 0;  // over the ground, units per second
    bool crouching = false;
    bool aiming = false;
    float sinceShot = 1e9f;     // seconds
    float reloadProgress = -1;  // 0..1 while reloading, negative otherwise
    float sinceThrow = 1e9f;
    float sinceHit = 1e9f;
    float hitSide = 0;  // -1 hit from the left, 1 from the right
};

struct SoldierBlendTuning {
    float strideLength = 1.4f;  // units per full step cycle
    float runSpeed = 4;         // the speed of a full run
    float blendRate = 9;        // how fast the weights follow the state (per second)
    float throwTime = 0.7f;     // seconds of a throw
    float recoil = 1;           // scale of the kick of a shot
};

class SoldierPoseBlend {
public:
    explicit SoldierPoseBlend(SoldierBlendTuning tuning = {}) : tuning_(tuning) {}

    // Advances the weights and the stride by dt seconds toward what the soldier does.
    void Update(const SoldierMotion& motion, float dt);
    SoldierPose Evaluate() const;

    // The weights now, 0..1: of a crouch over standing, a full run over a walk, moving over
    // standing still, aiming over holding low, reloading and throwing over both.
    float crouch() const { return crouch_; }
    float run() const { return run_; }
    float moving() const { return moving_; }
    float aim() const { return aim_; }
    float reload() const { return reload_; }
    float throwing() const { return throw_; }
    float phase() const { return phase_; }

private:
    SoldierBlendTuning tuning_;
    SoldierMotion motion_;
    float phase_ = 0;
    float crouch_ = 0, run_ = 0, moving_ = 0, aim_ = 0, reload_ = 0, throw_ = 0;
    float reloadAt_ = 0;  // kept while the weight fades out after a reload
};

}  // namespace tf
