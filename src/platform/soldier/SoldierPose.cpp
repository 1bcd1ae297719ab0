#include "platform/soldier/SoldierPose.h"

#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"

#include <cmath>
#include <numbers>

namespace tf {
namespace {

using engine::Euler;
using engine::Vector3;
using J = SoldierJoint;

constexpr float kPi = std::numbers::pi_v<float>;

// 0 before a, rising smoothly to 1 at b.
float Rise(float a, float b, float t) {
    const float x = engine::Clamp01((t - a) / (b - a));
    return x * x * (3 - 2 * x);
}

// Rises over a..b, stays, and falls over c..d.
float Bump(float a, float b, float c, float d, float t) { return Rise(a, b, t) * (1 - Rise(c, d, t)); }

// The upper body of one pose on the lower body of another.
void TakeUpper(SoldierPose& into, const SoldierPose& upper) {
    into[J::Torso] = into[J::Torso] * upper[J::Torso];
    into[J::Head] = into[J::Head] * upper[J::Head];
    into[J::Weapon] = upper[J::Weapon];
    into.weaponOffset = upper.weaponOffset;
    into.handL = upper.handL;
    into.handR = upper.handR;
    into.leftOnWeapon = upper.leftOnWeapon;
    into.rightOnWeapon = upper.rightOnWeapon;
}

// A stride: legs swing opposite each other, the knee bends as the leg comes forward.
SoldierPose Stride(float phase, float swing, float knee, float lean, float bob) {
    SoldierPose p;
    const float s = std::sin(phase), c = std::cos(phase);
    p[J::ThighL] = Euler(-swing * s, 0, 0);
    p[J::ThighR] = Euler(swing * s, 0, 0);
    p[J::ShinL] = Euler(knee * std::max(0.0f, -c) + 5, 0, 0);
    p[J::ShinR] = Euler(knee * std::max(0.0f, c) + 5, 0, 0);
    p[J::Hips] = Euler(0, 5 * s, 0);
    p[J::Torso] = Euler(lean, -7 * s, 0);
    p[J::Head] = Euler(-lean * 0.6f, 2 * s, 0);
    p.hipsOffset = {0, bob * (std::abs(s) - 1), 0};
    return p;
}

}  // namespace

SoldierPose::SoldierPose() { joints.fill(engine::IdentityRotation()); }

SoldierPose SoldierPose::Blend(const SoldierPose& a, const SoldierPose& b, float t) {
    t = engine::Clamp01(t);
    if (t <= 0) return a;
    if (t >= 1) return b;
    SoldierPose p;
    for (std::size_t i = 0; i < kSoldierJointCount; ++i) p.joints[i] = engine::Slerp(a.joints[i], b.joints[i], t);
    p.hipsOffset = engine::Lerp(a.hipsOffset, b.hipsOffset, t);
    p.weaponOffset = engine::Lerp(a.weaponOffset, b.weaponOffset, t);
    p.handL = engine::Lerp(a.handL, b.handL, t);
    p.handR = engine::Lerp(a.handR, b.handR, t);
    p.leftOnWeapon = engine::Lerp(a.leftOnWeapon, b.leftOnWeapon, t);
    p.rightOnWeapon = engine::Lerp(a.rightOnWeapon, b.rightOnWeapon, t);
    return p;
}

namespace soldier_poses {

SoldierPose Stand() {
    SoldierPose p;
    p[J::ShinL] = p[J::ShinR] = Euler(4, 0, 0);
    p[J::ThighL] = Euler(-2, 0, -2);
    p[J::ThighR] = Euler(-2, 0, 2);
    return p;
}

SoldierPose Walk(float phase) { return Stride(phase, 26, 38, 3, 0.03f); }

SoldierPose Run(float phase) { return Stride(phase, 46, 85, 14, 0.07f); }

SoldierPose Crouch() {
    // On the right knee, the left foot planted forward.
    SoldierPose p;
    p[J::ThighL] = Euler(-80, -8, 0);
    p[J::ShinL] = Euler(78, 0, 0);
    p[J::ThighR] = Euler(-8, 5, 0);
    p[J::ShinR] = Euler(95, 0, 0);
    p[J::Torso] = Euler(10, 0, 0);
    p[J::Head] = Euler(-8, 0, 0);
    p.hipsOffset = {0, -0.43f, 0};
    return p;
}

SoldierPose Hold() {
    // Low ready: the muzzle down and across the body.
    SoldierPose p;
    p[J::Weapon] = Euler(32, -28, 0);
    p.weaponOffset = {-0.05f, -0.16f, -0.02f};
    return p;
}

SoldierPose Aim() {
    // The stock in the shoulder, the cheek down on it.
    SoldierPose p;
    p[J::Head] = Euler(5, 4, 0);
    p[J::Torso] = Euler(0, 6, 0);
    return p;
}

SoldierPose Reload(float t) {
    // The weapon tilted in, the left hand down to a pouch for a magazine and back.
    SoldierPose p;
    const float in = Bump(0, 0.15f, 0.85f, 1, t);
    p[J::Weapon] = Euler(18 * in, -12 * in, -38 * in);
    p.weaponOffset = Vector3(-0.03f, -0.12f, -0.06f) * in;
    p[J::Head] = Euler(16 * in, 0, 0);
    p.handL = {-0.14f, 0.06f, 0.17f};
    p.leftOnWeapon = 1 - Bump(0.1f, 0.3f, 0.55f, 0.8f, t);
    return p;
}

SoldierPose Throw(float t) {
    // The weapon in the left hand; the right hand winds up behind the head and swings over.
    SoldierPose p;
    const float off = Bump(0, 0.12f, 0.85f, 1, t);
    p[J::Weapon] = Euler(40 * off, -30 * off, 0);
    p.weaponOffset = Vector3(-0.1f, -0.2f, 0.02f) * off;
    p.rightOnWeapon = 1 - off;
    const Vector3 wind{0.3f, 0.72f, -0.22f}, release{0.18f, 0.62f, 0.5f}, follow{0.05f, 0.05f, 0.35f};
    const float a = Rise(0.05f, 0.4f, t), b = Rise(0.4f, 0.62f, t), c = Rise(0.62f, 0.95f, t);
    p.handR = engine::Lerp(engine::Lerp(engine::Lerp({0.25f, -0.1f, 0.1f}, wind, a), release, b), follow, c);
    p[J::Torso] = Euler(-6 * a + 16 * b - 10 * c, 22 * a - 40 * b + 18 * c, 0);
    return p;
}

}  // namespace soldier_poses

void SoldierPoseBlend::Update(const SoldierMotion& motion, float dt) {
    motion_ = motion;
    const float speed = std::max(0.0f, motion.speed);
    const float runSpeed = std::max(tuning_.runSpeed, 1.6f);
    auto follow = [&](float& weight, float target, float rate = 1) {
        weight += (target - weight) * engine::Clamp01(rate * tuning_.blendRate * dt);
    };
    follow(moving_, engine::Clamp01(speed / 0.6f));
    follow(run_, engine::Clamp01((speed - 1.5f) / (runSpeed - 1.5f)));
    follow(crouch_, motion.crouching ? 1.0f : 0.0f);
    // Firing is aiming, whatever the brain says.
    follow(aim_, motion.aiming || motion.sinceShot < 0.5f ? 1.0f : 0.0f);
    if (motion.reloadProgress >= 0) reloadAt_ = motion.reloadProgress;
    follow(reload_, motion.reloadProgress >= 0 ? 1.0f : 0.0f);
    // A throw is quick: its weight comes and goes twice as fast.
    follow(throw_, motion.sinceThrow < tuning_.throwTime ? 1.0f : 0.0f, 2);

    // Longer strides at a run.
    const float stride = std::max(0.1f, tuning_.strideLength) * (1 + 0.45f * run_);
    phase_ = engine::Repeat(phase_ + 2 * kPi * speed * dt / stride, 2 * kPi);
}

SoldierPose SoldierPoseBlend::Evaluate() const {
    using namespace soldier_poses;
    SoldierPose pose = SoldierPose::Blend(Stand(), SoldierPose::Blend(Walk(phase_), Run(phase_), run_), moving_);
    pose = SoldierPose::Blend(pose, Crouch(), crouch_);

    SoldierPose upper = SoldierPose::Blend(Hold(), Aim(), aim_);
    if (reload_ > 0.001f) upper = SoldierPose::Blend(upper, Reload(reloadAt_), reload_);
    if (throw_ > 0.001f)
        upper = SoldierPose::Blend(upper, Throw(engine::Clamp01(motion_.sinceThrow / tuning_.throwTime)), throw_);
    TakeUpper(pose, upper);

    // On top: the kick of the last shot, the flinch of the last hit.
    const float kick = std::exp(-std::max(0.0f, motion_.sinceShot) * 22) * tuning_.recoil;
    const float flinch =
        motion_.sinceHit >= 0 && motion_.sinceHit < 0.45f ? std::sin(kPi * motion_.sinceHit / 0.45f) : 0;
    pose[J::Weapon] = pose[J::Weapon] * Euler(-7 * kick + 12 * flinch, 0, 0);
    pose.weaponOffset += Vector3(0, 0.01f, -0.06f) * kick;
    pose[J::Torso] = pose[J::Torso] * Euler(-3 * kick - 14 * flinch, 0, 10 * flinch * motion_.hitSide);
    pose[J::Head] = pose[J::Head] * Euler(-2 * kick - 16 * flinch, 0, 8 * flinch * motion_.hitSide);
    return pose;
}

}  // namespace tf
