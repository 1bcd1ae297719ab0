/*
 * Moves the camera and weapon pivots by code for jumps, landings, hits, climbing, death,
 * explosions, recoil and breathing. Events start coroutines that turn a pivot away from its pose
 * over several frames, while Update and FixedUpdate keep easing pivots back to rest. The two sides
 * share flags and counters: isClimbing and isFiring hold back parts of the return, and
 * currentRecoilAmount rises with shots and falls in recovery. Explosions add to shared shake
 * fields that a single running coroutine reads.
 */
#include "player/CameraAnimations.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/render/Camera.h"
#include "player/MouseController.h"
#include "player/MoveController.h"

#include <cmath>
#include <numbers>

namespace tf {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
const engine::Quaternion kIdentity{1, 0, 0, 0};

// Covers a fraction of the remaining turn on each call, so the return is quick at first and then
// slows. An unset pivot is skipped.
void EaseToRest(const engine::Handle<engine::Transform>& pivot, float factor) {
    if (pivot) pivot->SetLocalRotation(engine::Slerp(pivot->localRotation(), kIdentity, factor));
}

// Without a controller the player counts as idle, so the walking pivot still eases to rest.
MoveState StateOf(const engine::Handle<MoveController>& controller) {
    return controller ? controller->moveState : MoveState::Idle;
}

}  // namespace

void CameraAnimations::StartJolt(BasicShake& shake) {
    if (shake.target) StartCoroutine(Jolt(&shake));
}

// Turns the target from its present pose to a random offset in about 1 / speed seconds: at speed 4
// and 60 frames a second, some 15 frames. The way back is left to the easing in Update. The shake
// is read through its pointer on each frame, so it must outlive the routine.
engine::Routine CameraAnimations::Jolt(BasicShake* shake) {
    engine::Handle<engine::Transform> target = shake->target;
    const engine::Quaternion start = target->localRotation();
    // The y range of the intensity drives the turn about x, and the x range the turn about y.
    const float a = engine::Random::Range(shake->intensity.min.y, shake->intensity.max.y);
    const float b = engine::Random::Range(shake->intensity.min.x, shake->intensity.max.x);
    const engine::Quaternion end = start * engine::Euler(-a, -b, 0);
    float t = 0;
    while (t < 1) {
        t += engine::Time::deltaTime() * shake->speed;
        target->SetLocalRotation(engine::Slerp(start, end, t));
        co_await engine::NextFrame{};
        // The target may be destroyed between frames, so it is checked before it is used again.
        if (!target) co_return;
    }
}

void CameraAnimations::JumpShake() {
    StartJolt(cameraJumpAnimation);
    StartJolt(weaponsJumpAnimation);
}

void CameraAnimations::FallShake() {
    StartJolt(cameraFallAnimation);
    StartJolt(weaponsFallAnimation);
}

void CameraAnimations::HitShake() {
    StartJolt(cameraHitAnimation);
    StartJolt(weaponsHitAnimation);
}

void CameraAnimations::PlayParkourAnimation() {
    if (cameraParkourAnimation.target) StartCoroutine(Parkour());
}

engine::Routine CameraAnimations::Parkour() {
    // Holds off the easing in Update, which would otherwise pull the same pivot back while the
    // jolt turns it.
    isClimbing = true;
    const engine::RoutineHandle jolt = StartCoroutine(Jolt(&cameraParkourAnimation));
    co_await engine::WaitFor(jolt);
    isClimbing = false;
}

void CameraAnimations::DieShake() {
    if (cameraDieAnimation.target) StartCoroutine(DieRoll());
    if (weaponsDieAnimation.target) weaponsDieAnimation.target->gameObject().SetActive(false);
}

// The roll stays once it is done, as Update does not ease cameraDieAnimation; ResDisShake puts the
// pivot upright again.
engine::Routine CameraAnimations::DieRoll() {
    engine::Handle<engine::Transform> target = cameraDieAnimation.target;
    const engine::Quaternion start = target->localRotation();
    const engine::Quaternion end = start * engine::AngleAxis(-45, engine::kForward);
    float t = 0;
    while (t < 1) {
        t += engine::Time::deltaTime() * cameraDieAnimation.speed;
        target->SetLocalRotation(engine::Slerp(start, end, t));
        co_await engine::NextFrame{};
        if (!target) co_return;
    }
}

void CameraAnimations::ResDisShake() {
    if (cameraDieAnimation.target) cameraDieAnimation.target->SetLocalRotation(kIdentity);
    if (weaponsDieAnimation.target) weaponsDieAnimation.target->gameObject().SetActive(true);
}

// Adds to a shake still under way and takes the sums as the new starting point. With amount 1 and
// duration 0.5 left, a call with 2 and 1 goes on from 3 and 1.5.
void CameraAnimations::ExplosionShakeCamera(float amount, float duration, float speed) {
    shakeAmount += amount;
    startAmount = shakeAmount;
    shakeDuration += duration;
    startDuration = shakeDuration;
    shakeSpeed = speed;
    // A running Tremor picks up the raised fields by itself; a second one would shrink the
    // duration twice per frame.
    if (!isRunning) StartCoroutine(Tremor());
}

engine::Routine CameraAnimations::Tremor() {
    isRunning = true;
    // The duration shrinks by a share of itself and never quite reaches zero, hence the 0.01
    // limit. It is not a count of seconds: from 1, with speed 5 and 0.02 s frames, it goes 0.9,
    // 0.81 and so on, and ends after 44 frames.
    while (shakeDuration > 0.01f) {
        const engine::Vector3 r = engine::Random::InsideUnitSphere() * shakeAmount;
        const engine::Quaternion tremor = engine::Euler(r.x, r.y, 0);
        shakePercentage = shakeDuration / startDuration;
        // Strength is scaled from startAmount rather than from the last value, so it fades in
        // proportion to the duration left.
        shakeAmount = startAmount * shakePercentage;
        const float dt = engine::Time::deltaTime();
        shakeDuration = engine::Lerp(shakeDuration, 0.0f, dt * shakeSpeed);
        if (cameraExplosionShake) {
            if (smooth)
                cameraExplosionShake->SetLocalRotation(
                    engine::Slerp(transform().localRotation(), tremor, dt * smoothAmount));
            else
                cameraExplosionShake->SetLocalRotation(tremor);
        }
        co_await engine::NextFrame{};
    }
    if (cameraExplosionShake) cameraExplosionShake->SetLocalRotation(kIdentity);
    isRunning = false;
}

void CameraAnimations::PlayRecoil(bool aiming, float recoilIntensity, float recoilAmountAiming, float minSidewaysRecoil,
                                  float maxSidewaysRecoil, float duration, bool weaponKickBack, float weaponKick,
                                  bool limitUpwardsRecoil, float maxUpwardsRecoil) {
    if (!playerRoot) return;
    const float cameraX = mainCamera ? mainCamera->transform().localRotation().x : 0.0f;
    // A quaternion's x is the sine of half the angle, so doubling it and converting to degrees
    // approximates the pitch: 30 degrees gives x = 0.259 and about 29.7 here. Root and camera are
    // added, as each may carry a part.
    const float pitch = 2 * (playerRoot->localRotation().x + cameraX) * 57.29578f;
    const float minY = mouseController ? mouseController->minimumY : -60.0f;
    const float maxY = mouseController ? mouseController->maximumY : 60.0f;
    // At or beyond the pitch limits the shot gives no recoil at all, neither turn nor kick.
    if (!(pitch > minY && pitch < maxY)) return;

    const float up = -(aiming ? recoilAmountAiming : recoilIntensity);
    const float kick = aiming ? -0.6f * weaponKick : -weaponKick;
    const float side = engine::Random::Range(minSidewaysRecoil, maxSidewaysRecoil);
    engine::Quaternion targetRotation;
    if (!limitUpwardsRecoil) {
        targetRotation = playerRoot->localRotation() * engine::Euler(up, side, 0);
    } else if (maxUpwardsRecoil > currentRecoilAmount) {
        // Each shot adds to the amount until the limit is reached, after which only the sideways
        // part remains. In 0.02 s frames a shot adds 0.2, so with a limit of 0.9 the fifth shot
        // still climbs, from 0.8 to 1.0, and the sixth does not.
        targetRotation = playerRoot->localRotation() * engine::Euler(up, side, 0);
        currentRecoilAmount += 10 * engine::Time::deltaTime();
    } else {
        targetRotation = playerRoot->localRotation() * engine::Euler(0, side, 0);
    }
    const bool kickBack = weaponKickBack && weaponRecoil;
    engine::Vector3 targetPosition{0, 0, 0};
    // A weaponKick of 10 moves the weapon by -0.05 to -0.1 along z, or by -0.03 to -0.06 when
    // aiming.
    if (kickBack)
        targetPosition =
            weaponRecoil->localPosition() + engine::Vector3(0, 0, engine::Random::Range(kick / 200, kick / 100));
    StartCoroutine(Kick(targetRotation, targetPosition, kickBack, duration));
}

// Blends from the current pose, not from a stored start, so kicks that overlap build on each
// other. The growing t makes it fast: with duration 0.1 and 0.02 s frames, t is 0.2 and then 0.4,
// and 52% of the way is done after two frames.
engine::Routine CameraAnimations::Kick(engine::Quaternion targetRotation, engine::Vector3 targetPosition, bool kickBack,
                                       float duration) {
    float t = 0;
    while (t < 1) {
        // A duration of zero or less finishes in one step instead of dividing by it.
        t += duration > 0 ? engine::Time::deltaTime() / duration : 1.0f;
        if (kickBack && weaponRecoil)
            weaponRecoil->SetLocalPosition(engine::Lerp(weaponRecoil->localPosition(), targetPosition, t));
        if (playerRoot) playerRoot->SetLocalRotation(engine::Slerp(playerRoot->localRotation(), targetRotation, t));
        co_await engine::NextFrame{};
    }
}

void CameraAnimations::ReturnFromAni() {
    const float dt = engine::Time::deltaTime();
    // Jump pivots return while the player is in the air, fall pivots in the other states.
    if (StateOf(controller) == MoveState::Flying) {
        EaseToRest(cameraJumpAnimation.target, dt * cameraJumpAnimation.speed);
        EaseToRest(weaponsJumpAnimation.target, dt * weaponsJumpAnimation.speed);
    } else {
        EaseToRest(cameraFallAnimation.target, dt * cameraFallAnimation.speed);
        EaseToRest(weaponsFallAnimation.target, dt * weaponsFallAnimation.speed);
    }
    EaseToRest(cameraHitAnimation.target, dt * cameraHitAnimation.speed);
    EaseToRest(weaponsHitAnimation.target, dt * weaponsHitAnimation.speed);
}

void CameraAnimations::RecoilRecovery() {
    const float f = 10 * engine::Time::deltaTime();
    if (weaponRecoil) weaponRecoil->SetLocalPosition(engine::Lerp(weaponRecoil->localPosition(), {0, 0, 0}, f));
    EaseToRest(playerRoot, f);
    // The last step may end slightly below zero; after that the amount stays put until the next
    // shot.
    if (currentRecoilAmount > 0) currentRecoilAmount -= f;
}

void CameraAnimations::Update() {
    ReturnFromAni();
    if (!isFiring) RecoilRecovery();
    if (!isClimbing)
        EaseToRest(cameraParkourAnimation.target, engine::Time::deltaTime() * 2 * cameraParkourAnimation.speed);
}

void CameraAnimations::FixedUpdate() {
    const float step = engine::Time::deltaTime();
    if (StateOf(controller) == MoveState::Idle) EaseToRest(walkingAnimations, 10 * step);
    const float v = breathSpeed;
    if (!breathEffect) {
        EaseToRest(weaponBreathEffect, 10 * step);
        EaseToRest(cameraBreathEffect, 10 * step);
        return;
    }
    breathAngle += step * v;
    // One breath lasts about 2 pi / breathSpeed seconds, after which the angle starts over.
    if (breathAngle > kTwoPi) breathAngle = 0;
    const bool aimingNow = controller && controller->isAiming();
    if (aimingNow) {
        EaseToRest(weaponBreathEffect, 10 * step * v);
    } else if (weaponBreathEffect) {
        const float s = std::sin(breathAngle), c = std::cos(breathAngle);
        // The product s * c swings twice for each swing of s, so the weapon traces a figure of
        // eight, with both angles within 0.5 either way. At a quarter of pi they are 0.5 and about
        // 0.35.
        weaponBreathEffect->SetLocalRotation(
            engine::Slerp(weaponBreathEffect->localRotation(), engine::Euler(s * c, 0.5f * s, 0), 10 * step * v));
    }
    EaseToRest(cameraBreathEffect, 10 * step);
}

}  // namespace tf
