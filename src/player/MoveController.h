/*
 * Holds the movement settings, the live movement flags and the handles shared by the body's
 * update, physics and jump code. Awake fills Instance and the four handles to components on the
 * same object, while the audio, camera and animation handles come from content. Weapons write the
 * aiming flag through isAiming(bool), and it then feeds back into the speed chosen in Update.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"
#include "player/MoveState.h"

namespace engine {
class Camera;
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

namespace tf {

class CameraAnimations;
class Footsteps;
class HealthController;
class PlayerAudioManager;

// The player's body: a capsule with a rigid body pushed by the movement joystick, with
// walking, running, crouching and jumping. Every frame it classifies the body's motion into
// a MoveState, which the weapons, the camera motion and the footsteps read.
class MoveController final : public engine::Component {
public:
    // Set by Awake, so the latest controller to wake is the one found here.
    static inline engine::Handle<MoveController> Instance;

    MoveState moveState = MoveState::Idle;
    float walkingSpeed = 5;
    float crouchSpeed = 2;
    float runMultiplier = 2;
    // Used at two scales: Jump applies ten times this as an impulse, and the Flying state needs a
    // tenth of it as clearance. The default 10 gives an impulse of 100 and a clearance of 1.
    float jumpForce = 10;
    bool airControll = true;
    engine::Handle<PlayerAudioManager> playerAudioManager;
    engine::Handle<engine::Camera> playerCamera;
    engine::Handle<CameraAnimations> cameraAnim;
    // The normal from the last ground probe, or straight up when nothing was hit.
    engine::Vector3 groundContactNormal{0, 0, 0};
    // Serves both as the size of the movement impulse and as the speed above which no more is
    // added.
    float currentSpeed = 0;
    float fallSpeed = 50;
    // The share by which the ground probe's sphere is thinner than the capsule: 0.1 turns radius
    // 0.5 into 0.45.
    float shellOffset = 0.1f;
    bool previouslyGrounded = false;
    bool isGrounded = false;
    // Set by Jump and cleared on the next change from air to ground.
    bool jumping = false;
    bool crouched = false;
    bool aiming = false;
    bool Running = false;
    engine::Handle<engine::Rigidbody> rigidBody;
    engine::Handle<engine::CapsuleCollider> playerCapsuleCollider;
    engine::Handle<HealthController> healthController;
    engine::Handle<Footsteps> footsteps;

    // Only settings and content links are listed; flags, speeds and the handles that Awake looks
    // up stay out.
    static constexpr auto fields =
        engine::authored(engine::field("walkingSpeed", &MoveController::walkingSpeed),
                         engine::field("crouchSpeed", &MoveController::crouchSpeed),
                         engine::field("runMultiplier", &MoveController::runMultiplier),
                         engine::field("jumpForce", &MoveController::jumpForce),
                         engine::field("airControll", &MoveController::airControll),
                         engine::field("playerAudioManager", &MoveController::playerAudioManager),
                         engine::field("playerCamera", &MoveController::playerCamera),
                         engine::field("cameraAnim", &MoveController::cameraAnim),
                         engine::field("fallSpeed", &MoveController::fallSpeed),
                         engine::field("shellOffset", &MoveController::shellOffset));

    bool isCrouched() const { return crouched; }
    bool isJumping() const { return jumping; }
    bool Grounded() const { return isGrounded; }
    bool isAiming() const { return aiming; }
    void isAiming(bool value) { aiming = value; }
    // Built anew on each call, so changed speed settings move the state bands at once.
    MoveBands bands() const { return {walkingSpeed, crouchSpeed, runMultiplier}; }

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    void Jump();
    void Crouch();
    // The movement joystick's knob offset over its radius: +y forward, +x right.
    engine::Vector2 GetInput() const;

private:
    void UpdateState(engine::Vector2 input);
    void GroundCheck();
    engine::Routine PlayerCamera(engine::Vector3 target);
};

}  // namespace tf
