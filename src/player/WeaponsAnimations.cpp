/*
 * Plays a weapon's clips and sounds, reports how long those clips last, and poses the weapon while
 * the player moves. Two transforms are involved: the component's own, moved by the draw, hide and
 * running poses, and the moveAnimations pivot, moved by the walking bob and eased back to rest.
 * MoveAnimations picks the motion from the body's state on each call, while the play methods act
 * once per event. The bob phase and its vertical velocity persist between calls, so steps continue
 * smoothly.
 */
#include "player/WeaponsAnimations.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Rigidbody.h"
#include "player/ClipPlayer.h"
#include "player/MoveController.h"
#include "player/WeaponBehaviour.h"
#include "world/PlayerAudioManager.h"

#include <cmath>
#include <numbers>

namespace tf {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kBobSmoothTime = 0.125f;

}  // namespace

// Without a WeaponBehaviour on the same object, MoveAnimations returns at once and BodyAiming
// reports false.
void WeaponsAnimations::Awake() { weapon = GetComponent<WeaponBehaviour>(); }

void WeaponsAnimations::StopCurrent() {
    if (weaponAnimation) weaponAnimation->Stop();
}

// Gives 0 when there is no clip player, so times derived from it shrink to nothing.
float WeaponsAnimations::ClipLength(const std::string& clip) const {
    return weaponAnimation ? weaponAnimation->Length(clip) : 0.0f;
}

void WeaponsAnimations::PlayShotAnimation(bool aiming) {
    StopCurrent();
    if (!fire) return;
    if (weaponAnimation) weaponAnimation->Play(aiming ? aimedShot : shot);
    if (audioManager) audioManager->PlayShot(shotSound, shotVolume);
}

void WeaponsAnimations::PlayDrawAnimation() {
    StopCurrent();
    // Activation comes before the drawHide test, so the weapon appears even with draw animations
    // off, and before the coroutine is started on it.
    gameObject().SetActive(true);
    if (!drawHide) return;
    if (drawAni) {
        if (weaponAnimation) weaponAnimation->Play(drawAnim);
    } else {
        StartCoroutine(ProceduralDraw());
    }
    if (audioManager) audioManager->PlayGenericSound(drawSound, drawVolume);
}

void WeaponsAnimations::PlayHideAnimation() {
    StopCurrent();
    if (!drawHide) return;
    if (hideAni) {
        // The clip route leaves the object active; only ProceduralHide deactivates it here.
        if (weaponAnimation) weaponAnimation->Play(hideAnim);
    } else if (gameObject().activeInHierarchy()) {
        StartCoroutine(ProceduralHide());
    }
    if (audioManager) audioManager->PlayGenericSound(hideSound, hideVolume);
}

void WeaponsAnimations::StopReload() {
    StopCurrent();
    if (audioManager) audioManager->StopReload();
}

// Stopping first lets a repeated step, such as one insert after another, start its clip afresh.
void WeaponsAnimations::PlayReloadStep(const std::string& clip, const Clip& sound) {
    StopCurrent();
    if (!reload) return;
    if (weaponAnimation) weaponAnimation->Play(clip);
    if (audioManager) audioManager->PlayReload(sound, reloadVolume);
}

void WeaponsAnimations::PlayReloadAnimation(bool isEmpty) {
    if (isEmpty)
        PlayReloadStep(completeReload, completeReloadSound);
    else
        PlayReloadStep(normalReload, normalReloadSound);
}

void WeaponsAnimations::PlayStartReload() { PlayReloadStep(startReload, startReloadSound); }
void WeaponsAnimations::PlayInsert() { PlayReloadStep(insert, insertSound); }
void WeaponsAnimations::PlayStopReload() { PlayReloadStep(stopReload, stopReloadSound); }

void WeaponsAnimations::PullGrenadeAnimation() {
    if (weaponAnimation) weaponAnimation->Play(pull);
    if (audioManager) audioManager->PlayShot(pullSound, pullVolume);
}

void WeaponsAnimations::ThrowGrenadeAnimation() {
    if (weaponAnimation) weaponAnimation->Play(shot);
    if (audioManager) {
        // Stopped before PlayShot, so that nothing the new sound starts is cut off.
        if (audioManager->weaponFarSource) audioManager->weaponFarSource->Stop();
        audioManager->PlayShot(shotSound, shotVolume);
    }
}

// Must choose by isEmpty exactly as PlayReloadAnimation does, or the reported time belongs to the
// other clip.
float WeaponsAnimations::GetReloadTime(bool isEmpty) const {
    return reload ? ClipLength(isEmpty ? completeReload : normalReload) : 0.0f;
}
float WeaponsAnimations::GetStartReloadTime() const { return reload ? ClipLength(startReload) : 0.0f; }
float WeaponsAnimations::GetInsertTime() const { return reload ? ClipLength(insert) : 0.0f; }
float WeaponsAnimations::GetStopReloadTime() const { return reload ? ClipLength(stopReload) : 0.0f; }
float WeaponsAnimations::GetDrawTime() const {
    // The procedural draw and hide share one duration, hideWeaponTime.
    if (!drawAni) return hideWeaponTime;
    return drawHide ? ClipLength(drawAnim) : 0.0f;
}
float WeaponsAnimations::GetHideTime() const {
    if (!hideAni) return hideWeaponTime;
    return drawHide ? ClipLength(hideAnim) : 0.0f;
}
float WeaponsAnimations::GetPullTime() const { return ClipLength(pull); }
// A throw plays the shot clip, so its length is the throw time.
float WeaponsAnimations::GetThrowTime() const { return ClipLength(shot); }

engine::Routine WeaponsAnimations::ProceduralDraw() {
    // The hidden pose is set before the loop, so the weapon never shows at rest before rising.
    transform().SetLocalPosition(hidePos);
    transform().SetLocalEulerAngles(hideAngle);
    float timer = 0;
    while (timer < hideWeaponTime) {
        timer += engine::Time::deltaTime();
        // The timer advances first, so the last f can pass 1: a 0.5 s draw at 0.2 s frames gives
        // 0.4, 0.8, 1.2. Landing exactly at the origin depends on Lerp limiting f.
        const float f = timer / hideWeaponTime;
        transform().SetLocalPosition(engine::Lerp(hidePos, {0, 0, 0}, f));
        transform().SetLocalEulerAngles(engine::Lerp(hideAngle, {0, 0, 0}, f));
        co_await engine::NextFrame{};
    }
}

engine::Routine WeaponsAnimations::ProceduralHide() {
    // Starts from the current pose, so hiding in the middle of a run or a draw does not jump.
    const engine::Vector3 fromPosition = transform().localPosition();
    const engine::Vector3 fromAngles = transform().localEulerAngles();
    float timer = 0;
    while (timer < hideWeaponTime) {
        timer += engine::Time::deltaTime();
        const float f = timer / hideWeaponTime;
        transform().SetLocalPosition(engine::Lerp(fromPosition, hidePos, f));
        transform().SetLocalEulerAngles(engine::Lerp(fromAngles, hideAngle, f));
        co_await engine::NextFrame{};
    }
    // The rest pose is restored before deactivation because a clip-based draw does not set this
    // transform itself.
    transform().SetLocalPosition({0, 0, 0});
    transform().SetLocalEulerAngles({0, 0, 0});
    gameObject().SetActive(false);
}

ClipPlayer* WeaponsAnimations::SwayPlayer() const {
    return moveAnimations ? moveAnimations->GetComponent<ClipPlayer>() : nullptr;
}

bool WeaponsAnimations::BodyAiming() const {
    const MoveController* body = weapon ? weapon->controller.Get() : nullptr;
    return body && body->isAiming();
}

void WeaponsAnimations::ReturnToOrigin() {
    const float f = animSpeed * engine::Time::deltaTime();
    transform().SetLocalPosition(engine::Lerp(transform().localPosition(), {0, 0, 0}, f));
    transform().SetLocalRotation(engine::Slerp(transform().localRotation(), engine::IdentityRotation(), f));
}

void WeaponsAnimations::WalkingBob(float speed) {
    if (ClipPlayer* sway = SwayPlayer()) {
        // The sway player sits on the pivot's object, so it is switched off to leave the pivot to
        // the bob; the running case enables it again.
        sway->Stop();
        sway->SetEnabled(false);
    }
    angle += engine::Time::deltaTime() * speed;
    if (angle > kTwoPi) angle = 0;
    if (!moveAnimations) return;
    engine::Transform& pivot = moveAnimations->transform();
    const engine::Vector3 p = pivot.localPosition();
    const float s = std::sin(angle), c = std::cos(angle);
    // The product s * c is half of sin(2 * angle), so the pivot dips twice per side-to-side swing.
    // With animScale 1, an angle of pi/4 targets y = -0.1, and pi/2 targets 0 while x peaks at
    // 0.1.
    const float y =
        engine::SmoothDamp(p.y, s * c / (-5 * animScale), yVelocity, kBobSmoothTime, engine::Time::deltaTime());
    pivot.SetLocalPosition({s / (10 * animScale), y, p.z});
}

void WeaponsAnimations::StopRunningEase() {
    const float f = animSpeed * engine::Time::deltaTime();
    if (ClipPlayer* sway = SwayPlayer()) sway->Stop();
    if (moveAnimations) {
        engine::Transform& pivot = moveAnimations->transform();
        pivot.SetLocalRotation(engine::Slerp(pivot.localRotation(), engine::IdentityRotation(), f));
        pivot.SetLocalPosition(engine::Lerp(pivot.localPosition(), {0, 0, 0}, f));
    }
    // While the body aims, this transform is left alone so the ease does not pull it off its pose.
    if (!BodyAiming()) ReturnToOrigin();
}

void WeaponsAnimations::IdleEase() {
    const float f = animSpeed * engine::Time::deltaTime();
    if (moveAnimations) {
        engine::Transform& pivot = moveAnimations->transform();
        pivot.SetLocalRotation(engine::Slerp(pivot.localRotation(), engine::IdentityRotation(), f));
        pivot.SetLocalPosition(engine::Lerp(pivot.localPosition(), {0, 0, 0}, f));
    }
    if (!BodyAiming()) ReturnToOrigin();
    // Both phases have a sine of 0, so the next walk starts centred, swinging to one side from 0
    // and to the other from pi.
    angle = engine::Random::Range(0, 100) % 2 == 0 ? 0.0f : std::numbers::pi_v<float>;
}

void WeaponsAnimations::MoveAnimations() {
    const MoveController* body = weapon ? weapon->controller.Get() : nullptr;
    if (!body) return;
    const MoveState state = body->moveState;
    switch (state) {
        case MoveState::Crouched: WalkingBob(body->crouchSpeed * 2); break;
        // The argument is the phase rate in radians per second: a walkingSpeed of 4 gives 6, about
        // one full swing a second.
        case MoveState::Walking: WalkingBob(body->walkingSpeed * 1.5f); break;
        case MoveState::Running:
            if (ClipPlayer* sway = SwayPlayer()) {
                if (!sway->enabled()) sway->SetEnabled(true);
                if (!runAnimationName.empty()) {
                    const float speed = body->rigidBody ? engine::Magnitude(body->rigidBody->velocity()) : 0.0f;
                    const float rate =
                        engine::Clamp(speed / (body->walkingSpeed * body->runMultiplier) * 1.2f, 0.8f, 1.2f);
                    sway->SetSpeed(runAnimationName, rate);
                    sway->CrossFade(runAnimationName);
                }
            }
            break;
        case MoveState::Idle:
        case MoveState::Flying: IdleEase(); break;
    }
    if (state == MoveState::Running && !isReloading) {
        const float f = animSpeed * engine::Time::deltaTime();
        transform().SetLocalRotation(engine::Slerp(transform().localRotation(), engine::Euler(runningRot), f));
        transform().SetLocalPosition(engine::Lerp(transform().localPosition(), runningPos, f));
    } else {
        // Also runs after the bob or idle ease in the same call, pulling the pivot towards rest
        // once more. With f = 0.1, an idle offset keeps 0.9 * 0.9 = 0.81 of itself. Reloading on
        // the run comes here too, which stops the sway and brings the weapon back from its running
        // pose.
        StopRunningEase();
    }
}

}  // namespace tf
