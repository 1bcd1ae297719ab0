#include "platform/soldier/SoldierAnimator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"

#include <cmath>
#include <numbers>

namespace tf {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

}  // namespace

engine::Transform* SoldierAnimator::PartOf(Part part) const {
    switch (part) {
        case kBody: return body.Get();
        case kHips: return hips.Get();
        case kTorso: return torso.Get();
        case kHead: return head.Get();
        case kArmL: return armL.Get();
        case kArmR: return armR.Get();
        case kThighL: return thighL.Get();
        case kThighR: return thighR.Get();
        case kShinL: return shinL.Get();
        case kShinR: return shinR.Get();
        case kRifle: return rifle.Get();
        case kPartCount: break;
    }
    return nullptr;
}

void SoldierAnimator::Awake() {
    for (int i = 0; i < kPartCount; ++i)
        if (engine::Transform* t = PartOf(static_cast<Part>(i)))
            rest_[static_cast<std::size_t>(i)] = {t->localPosition(), t->localRotation()};
}

void SoldierAnimator::Drive(float groundSpeed, bool crouching, bool aiming, float sinceShot, float sinceThrow) {
    speed_ = groundSpeed;
    crouching_ = crouching;
    aiming_ = aiming;
    sinceShot_ = sinceShot;
    sinceThrow_ = sinceThrow;
}

void SoldierAnimator::Die(bool backwards) {
    if (dead_) return;
    dead_ = true;
    fallBackwards_ = backwards;
    fall_ = 0;
}

void SoldierAnimator::Pose(Part part, float pitch, float yaw, float roll, const engine::Vector3& offset) {
    engine::Transform* t = PartOf(part);
    if (!t) return;
    const Rest& r = rest_[static_cast<std::size_t>(part)];
    t->SetLocalRotation(r.rotation * engine::Euler(pitch, yaw, roll));
    t->SetLocalPosition(r.position + offset);
}

void SoldierAnimator::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    if (dead_) {
        if (fall_ >= 1) return;
        fall_ = std::min(1.0f, fall_ + dt / std::max(0.05f, fallTime));
        const float k = EaseOut(fall_);
        Pose(kBody, (fallBackwards_ ? -88.0f : 88.0f) * k);
        Pose(kArmL, -60 * k, 0, -30 * k);
        Pose(kArmR, -60 * k, 0, 30 * k);
        Pose(kThighL, 0);
        Pose(kThighR, 0);
        Pose(kShinL, 10 * k);
        Pose(kShinR, 10 * k);
        Pose(kHips, 0);
        return;
    }

    crouch_ = engine::Ease(crouch_, crouching_ ? 1.0f : 0.0f, 8, dt);
    aim_ = engine::Ease(aim_, aiming_ ? 1.0f : 0.0f, 10, dt);
    const float run = engine::Clamp01(speed_ / std::max(0.1f, runSpeed));
    phase_ = engine::Repeat(phase_ + kTwoPi * speed_ * dt / std::max(0.1f, strideLength), kTwoPi);
    const float moving = engine::Clamp01(speed_ / 0.5f);
    const float swing = std::sin(phase_) * engine::Lerp(walkSwing, runSwing, run) * moving;
    const float bob = std::abs(std::sin(phase_)) * 0.04f * moving;

    // Legs: a stride with the knee bent on the way forward; in a crouch the left knee goes down.
    const float crouchThigh = -70 * crouch_;
    const float kneeL = std::max(0.0f, -std::cos(phase_)) * 40 * moving;
    const float kneeR = std::max(0.0f, std::cos(phase_)) * 40 * moving;
    Pose(kThighL, -swing + crouchThigh);
    Pose(kThighR, swing + crouchThigh * 0.3f);
    Pose(kShinL, kneeL + 80 * crouch_);
    Pose(kShinR, kneeR + 100 * crouch_);
    Pose(kHips, 0, 0, 0, {0, bob - crouchDrop * crouch_, 0});

    // Body: leaning into a run, kicked back by each shot.
    const float kick = std::exp(-sinceShot_ * 25);
    Pose(kTorso, 12 * run * (1 - aim_) + 8 * crouch_ - 3 * kick);
    Pose(kHead, -6 * run * (1 - aim_));

    // Arms: swinging with the stride, or raised to hold the rifle to the shoulder; the right arm
    // swings over the head for a throw.
    const float relaxedL = swing * 0.5f - 20;
    const float relaxedR = -swing * 0.3f - 35;
    const float throwArc = sinceThrow_ < 0.6f ? std::sin(sinceThrow_ / 0.6f * std::numbers::pi_v<float>) : 0.0f;
    Pose(kArmL, engine::Lerp(relaxedL, -80, aim_) - 6 * kick, engine::Lerp(0, 25, aim_));
    Pose(kArmR, engine::Lerp(relaxedR, -85, aim_) - 6 * kick - 120 * throwArc, engine::Lerp(0, -10, aim_));
    Pose(kRifle, engine::Lerp(25, 0, aim_) - 4 * kick, engine::Lerp(30, 0, aim_));
}

}  // namespace tf
