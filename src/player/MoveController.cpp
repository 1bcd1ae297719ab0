/*
 * Turns joystick input into impulses on the rigid body and into a movement state. Update picks the
 * speed and the state once a frame; FixedUpdate probes the ground first, then pushes the body with
 * that speed. Jump and Crouch act at once but rely on the isGrounded flag left by the latest
 * probe. The flags crouched, jumping, aiming and Running link these paths.
 */
#include "player/MoveController.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vectors.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "platform/ScreenJoystick.h"
#include "player/CameraAnimations.h"
#include "player/Footsteps.h"
#include "player/HealthController.h"
#include "ui/TouchMove.h"

#include <cmath>
#include <limits>

namespace tf {
namespace {

constexpr float kGroundDrag = 5;
constexpr float kRunInput = 0.8f;
constexpr float kAimingSpeed = 0.7f;
constexpr float kCrouchRate = 8;

struct CrouchShape {
    float height;
    engine::Vector3 center;
    engine::Vector3 camera;
};
// The feet stay put in both shapes: standing, the capsule's bottom is 0 - 2.0 / 2 = -1; crouched,
// it is -0.4 - 1.2 / 2 = -1.
constexpr CrouchShape kCrouched{1.2f, {0, -0.4f, 0}, {0, 0.05f, 0}};
constexpr CrouchShape kStanding{2.0f, {0, 0, 0}, {0, 0.8f, 0}};

}  // namespace

void MoveController::Awake() {
    Instance = this;
    rigidBody = GetComponent<engine::Rigidbody>();
    playerCapsuleCollider = GetComponent<engine::CapsuleCollider>();
    healthController = GetComponent<HealthController>();
    footsteps = GetComponent<Footsteps>();
    if (healthController) healthController->Init(this, playerCapsuleCollider.Get());
}

// Zero input without a joystick or with a radius of zero, which also keeps the division valid. A
// knob at (30, 40) with radius 50 gives (0.6, 0.8).
engine::Vector2 MoveController::GetInput() const {
    const TouchMove* area = TouchMove::Instance.Get();
    const ScreenJoystick* joystick = area ? area->moveJoys.Get() : nullptr;
    if (!joystick || joystick->KnobRadius <= 0) return {0, 0};
    return joystick->KnobOffset / joystick->KnobRadius;
}

void MoveController::Update() {
    const engine::Vector2 input = GetInput();
    Running = input.y > kRunInput && !aiming;
    // The order decides: crouching beats running, which aiming already rules out. With the default
    // fields the speeds are 2, 10, 3.5 and 5.
    if (crouched)
        currentSpeed = crouchSpeed;
    else if (Running)
        currentSpeed = walkingSpeed * runMultiplier;
    else if (aiming)
        currentSpeed = walkingSpeed * kAimingSpeed;
    else
        currentSpeed = walkingSpeed;
    UpdateState(input);
}

void MoveController::UpdateState(engine::Vector2 input) {
    // A jump counts as airborne even before the ground probe has lost contact.
    if (!isGrounded || jumping) {
        if (healthController) moveState = Airborne(moveState, healthController->CheckDistanceBelow(), jumpForce);
        return;
    }
    const float speed = rigidBody ? engine::Magnitude(rigidBody->velocity()) : 0.0f;
    const bool present = input.x != 0 || input.y != 0;
    moveState = bands().Grounded(moveState, speed, present, Running, crouched);
}

void MoveController::GroundCheck() {
    previouslyGrounded = isGrounded;
    const engine::CapsuleCollider* capsule = playerCapsuleCollider.Get();
    const float radius = capsule ? capsule->radius() : 0.5f;
    const float height = capsule ? capsule->height() : 2.0f;
    // The cast starts at the object's origin, not the capsule's centre. With radius 0.5 the reach
    // is 1 - 0.5 + 0.1 = 0.6 standing and 0.6 - 0.5 + 0.5 = 0.6 crouched, so the larger crouch
    // margin makes up for the lowered centre.
    const float reach = height / 2 - radius + (crouched ? 0.5f : 0.1f);
    const auto hit = engine::PhysicsWorld::Of(world()).SphereCast(transform().position(), radius * (1 - shellOffset),
                                                                  -engine::kUp, reach, engine::kAllLayers);
    if (hit) {
        isGrounded = true;
        groundContactNormal = hit->normal;
    } else {
        isGrounded = false;
        groundContactNormal = engine::kUp;
    }
    // Only the change from air to ground ends a jump; the probes just after take-off may still
    // touch the ground and must not clear it.
    if (!previouslyGrounded && isGrounded && jumping) jumping = false;
}

void MoveController::FixedUpdate() {
    GroundCheck();
    engine::Rigidbody* body = rigidBody.Get();
    if (!body) return;
    const engine::Vector2 input = GetInput();
    constexpr float tiny = std::numeric_limits<float>::denorm_min();
    if ((std::abs(input.x) > tiny || std::abs(input.y) > tiny) && (airControll || isGrounded)) {
        engine::Vector3 desired = transform().forward() * input.y + transform().right() * input.x;
        // Projected onto the ground plane so that the push follows a slope; in the air the normal
        // is straight up and the push is level.
        desired = engine::Normalized(engine::ProjectOnPlane(desired, groundContactNormal));
        // The impulse is withheld once the body is at currentSpeed; the measured speed includes
        // vertical motion.
        if (engine::SqrMagnitude(body->velocity()) < currentSpeed * currentSpeed)
            body->AddImpulse(desired * currentSpeed);
    }
    if (isGrounded) {
        body->SetDrag(kGroundDrag);
        if (footsteps) footsteps->FootstepsAudio();
    } else {
        body->SetDrag(0);
        // Extra gravity for a faster fall, added each physics step until the body moves at
        // fallSpeed.
        if (engine::Magnitude(body->velocity()) < fallSpeed)
            body->AddImpulse(engine::PhysicsWorld::Of(world()).gravity());
    }
}

void MoveController::Jump() {
    if (crouched || !isGrounded) return;
    engine::Rigidbody* body = rigidBody.Get();
    if (!body) return;
    body->SetDrag(0);
    engine::Vector3 v = body->velocity();
    // Vertical speed is dropped first, so a jump does not depend on earlier rising or sinking.
    v.y = 0;
    body->SetVelocity(v);
    body->AddImpulse({0, 10 * jumpForce, 0});
    jumping = true;
    if (cameraAnim) cameraAnim->JumpShake();
}

void MoveController::Crouch() {
    if (!isGrounded) return;
    crouched = !crouched;
    const CrouchShape& shape = crouched ? kCrouched : kStanding;
    if (playerCapsuleCollider) {
        playerCapsuleCollider->SetHeight(shape.height);
        playerCapsuleCollider->SetCenter(shape.center);
    }
    StartCoroutine(PlayerCamera(shape.camera));
}

// Each frame blends from the camera's present position with a growing weight. At rate 8 the weight
// reaches 1 after about 1/8 second.
engine::Routine MoveController::PlayerCamera(engine::Vector3 target) {
    float timer = 0;
    co_await engine::NextFrame{};
    for (;;) {
        timer += kCrouchRate * engine::Time::deltaTime();
        if (playerCamera) {
            engine::Transform& cam = playerCamera->transform();
            cam.SetLocalPosition(engine::Lerp(cam.localPosition(), target, timer));
        }
        if (timer >= 1) co_return;
        co_await engine::NextFrame{};
    }
}

}  // namespace tf
