/*
 * Holds the settings and running state behind the motion of the first-person camera and weapons,
 * and declares the calls that set it off. One-shot effects start from a public call and play out
 * over several frames in a routine. A jolt draws on a BasicShake, which brings its own range,
 * speed and pivot. HealthController asks for the explosion tremor, and FiringRange for the death
 * roll and the recovery from it.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"

namespace engine {
class Camera;
}

namespace tf {

class MouseController;
class MoveController;

// The range of a jolt's random tilt in degrees: pitch from min.y..max.y, yaw from min.x..max.x.
struct Intensity {
    // Both corners default to zero, so a jolt with no range set has no tilt. With min.y = -2 and
    // max.y = 4 the pitch falls between -2 and 4 degrees.
    engine::Vector3 min{0, 0, 0};
    engine::Vector3 max{0, 0, 0};

    static constexpr auto fields =
        engine::authored(engine::field("min", &Intensity::min), engine::field("max", &Intensity::max));
};

// The settings of one jolt: how far, how fast, and which pivot.
struct BasicShake {
    Intensity intensity;
    float speed = 10;
    // Two effects aimed at one pivot would compete for it instead of adding up, so effects that
    // can overlap need separate pivots.
    engine::Handle<engine::Transform> target;

    static constexpr auto fields =
        engine::authored(engine::field("intensity", &BasicShake::intensity), engine::field("speed", &BasicShake::speed),
                         engine::field("target", &BasicShake::target));
};

// Moves the pivots of the first-person rig, one effect per pivot so that they add up: jump,
// landing, hit and vault jolts, the death roll, the explosion tremor, breathing, and the
// weapon recoil with its recovery.
class CameraAnimations final : public engine::Component {
public:
    engine::Handle<MoveController> controller;
    engine::Handle<MouseController> mouseController;
    engine::Handle<engine::Transform> walkingAnimations;
    // The jolts come in pairs so that one event can tilt the weapons and the camera by different
    // amounts and speeds.
    BasicShake weaponsDieAnimation, cameraDieAnimation;
    BasicShake weaponsHitAnimation, cameraHitAnimation;
    BasicShake weaponsFallAnimation, cameraFallAnimation;
    BasicShake weaponsJumpAnimation, cameraJumpAnimation;
    BasicShake cameraParkourAnimation;
    engine::Handle<engine::Transform> playerRoot;
    engine::Handle<engine::Transform> weaponRecoil;
    engine::Handle<engine::Camera> mainCamera;
    bool breathEffect = true;
    float breathSpeed = 1;
    engine::Handle<engine::Transform> cameraBreathEffect;
    engine::Handle<engine::Transform> weaponBreathEffect;
    float breathAngle = 0;
    // Tremor takes no arguments, so an explosion's values have to reach it through the component.
    // There is a single set, which overlapping explosions would share.
    float shakeAmount = 0, shakeDuration = 0, shakeSpeed = 0, shakePercentage = 0, startAmount = 0, startDuration = 0;
    bool isRunning = false;
    bool smooth = false;
    float smoothAmount = 5;
    engine::Handle<engine::Transform> cameraExplosionShake;
    bool isFiring = false;
    float currentRecoilAmount = 0;
    bool isClimbing = false;

    // Running state such as isFiring or currentRecoilAmount is left out. A new setting has to be
    // added to this list as well as declared above.
    static constexpr auto fields =
        engine::authored(engine::field("controller", &CameraAnimations::controller),
                         engine::field("mouseController", &CameraAnimations::mouseController),
                         engine::field("walkingAnimations", &CameraAnimations::walkingAnimations),
                         engine::field("weaponsDieAnimation", &CameraAnimations::weaponsDieAnimation),
                         engine::field("cameraDieAnimation", &CameraAnimations::cameraDieAnimation),
                         engine::field("weaponsHitAnimation", &CameraAnimations::weaponsHitAnimation),
                         engine::field("cameraHitAnimation", &CameraAnimations::cameraHitAnimation),
                         engine::field("weaponsFallAnimation", &CameraAnimations::weaponsFallAnimation),
                         engine::field("cameraFallAnimation", &CameraAnimations::cameraFallAnimation),
                         engine::field("weaponsJumpAnimation", &CameraAnimations::weaponsJumpAnimation),
                         engine::field("cameraJumpAnimation", &CameraAnimations::cameraJumpAnimation),
                         engine::field("cameraParkourAnimation", &CameraAnimations::cameraParkourAnimation),
                         engine::field("playerRoot", &CameraAnimations::playerRoot),
                         engine::field("weaponRecoil", &CameraAnimations::weaponRecoil),
                         engine::field("mainCamera", &CameraAnimations::mainCamera),
                         engine::field("breathEffect", &CameraAnimations::breathEffect),
                         engine::field("breathSpeed", &CameraAnimations::breathSpeed),
                         engine::field("cameraBreathEffect", &CameraAnimations::cameraBreathEffect),
                         engine::field("weaponBreathEffect", &CameraAnimations::weaponBreathEffect),
                         engine::field("smooth", &CameraAnimations::smooth),
                         engine::field("smoothAmount", &CameraAnimations::smoothAmount),
                         engine::field("cameraExplosionShake", &CameraAnimations::cameraExplosionShake));

    void Update() override;
    void FixedUpdate() override;

    void JumpShake();
    void FallShake();
    void HitShake();
    void DieShake();
    void ResDisShake();
    void PlayParkourAnimation();
    // HealthController passes 100 × intensity, intensity and 3, so an intensity of 0.5 asks for
    // amount 50 over 0.5 seconds at speed 3.
    void ExplosionShakeCamera(float amount, float duration, float speed);
    void PlayRecoil(bool aiming, float recoilIntensity, float recoilAmountAiming, float minSidewaysRecoil,
                    float maxSidewaysRecoil, float duration, bool weaponKickBack, float weaponKick,
                    bool limitUpwardsRecoil, float maxUpwardsRecoil);
    // Eases the jump or landing pivots (by the body's state) and the hit pivots back to rest.
    void ReturnFromAni();

private:
    void StartJolt(BasicShake& shake);
    // The routine lives across frames and keeps only the pointer, so the BasicShake must outlive
    // it: pass a member of this component, not a local variable.
    engine::Routine Jolt(BasicShake* shake);
    engine::Routine Parkour();
    engine::Routine DieRoll();
    engine::Routine Tremor();
    // The targets are passed by value, so the routine owns copies that stay valid and fixed after
    // the caller returns.
    engine::Routine Kick(engine::Quaternion targetRotation, engine::Vector3 targetPosition, bool kickBack,
                         float duration);
    void RecoilRecovery();
};

}  // namespace tf
