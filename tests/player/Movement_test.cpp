/*
 * Checks how the player's body moves, from the pure speed bands up to the full controller in the
 * "range" scene. MoveBandsTest feeds numbers to the classifier directly. MovementTest pushes the
 * on-screen joystick, lets physics run and reads state, speed and capsule from the MoveController.
 * Its SetUp insists that the body stands on the ground, because walking, crouching and jumping
 * start from there.
 */
#include "engine/math/Vectors.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "platform/ScreenJoystick.h"
#include "player/MouseController.h"
#include "player/MoveController.h"
#include "player/MoveState.h"
#include "support/PlayerTestSupport.h"
#include "ui/TouchMove.h"

namespace tf::testing {
namespace {

// One row of the classifier table: the state before, the speed and flags, and the state wanted
// after.
struct BandCase {
    MoveState previous;
    float speed;
    bool input, running, crouched;
    MoveState want;
};

// The previous state matters where no band matches: at 1.5 without input a walker stays Walking,
// and only at 0.9 becomes Idle.
TEST(MoveBandsTest, ClassifiesByTheFirstMatchingBandAndKeepsTheStateBetweenBands) {
    const MoveBands bands;
    const BandCase cases[] = {
        {MoveState::Idle, 5, true, false, false, MoveState::Walking},
        {MoveState::Walking, 9, true, true, false, MoveState::Running},
        {MoveState::Idle, 3, true, false, true, MoveState::Walking},  // walking speed wins over crouching
        {MoveState::Idle, 1.8f, true, false, true, MoveState::Crouched},
        {MoveState::Walking, 3, false, false, false, MoveState::Walking},  // released: kept until nearly still
        {MoveState::Walking, 1.5f, false, false, false, MoveState::Walking},
        {MoveState::Walking, 0.9f, false, false, false, MoveState::Idle},
        {MoveState::Running, 8.5f, true, true, false, MoveState::Running},  // on the band edge: kept
        {MoveState::Idle, 9, false, false, false, MoveState::Idle},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bands.Grounded(c.previous, c.speed, c.input, c.running, c.crouched), c.want) << c.speed;
    // The limit is exclusive: 1.01 turns the state to Flying, exactly 1.0 keeps it.
    EXPECT_EQ(Airborne(MoveState::Walking, 1.01f, 10), MoveState::Flying);
    EXPECT_EQ(Airborne(MoveState::Walking, 1.0f, 10), MoveState::Walking);
}

class MovementTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Load("range");
        // Gives the spawned body a second to settle on the ground.
        Seconds(1);
        body = MoveController::Instance.Get();
        ASSERT_NE(body, nullptr);
        ASSERT_TRUE(body->isGrounded);
        joystick = TouchMove::Instance->moveJoys.Get();
    }
    // Moves the knob as a finger would; an axis length of 1 is the full knob radius.
    void Stick(engine::Vector2 axis) { joystick->KnobOffset = axis * joystick->KnobRadius; }
    float Speed() const { return engine::Magnitude(body->rigidBody->velocity()); }

    MoveController* body = nullptr;
    ScreenJoystick* joystick = nullptr;
};

TEST_F(MovementTest, WalksAtTheTargetSpeedAndStaysWalkingUntilNearlyStill) {
    Stick({0, 0.5f});
    Seconds(1.5f);
    EXPECT_EQ(body->moveState, MoveState::Walking);
    EXPECT_NEAR(Speed(), body->walkingSpeed, 0.6f);
    Stick({0, 0});
    bool sawSlowWalking = false;
    // Steps frame by frame because the slow stretch is short, and gives up after 120 frames.
    // Seeing Walking below speed 2 proves the state is held while the body coasts.
    for (int i = 0; i < 120 && body->moveState == MoveState::Walking; ++i) {
        Frames(1);
        sawSlowWalking = sawSlowWalking || (body->moveState == MoveState::Walking && Speed() < 2);
    }
    EXPECT_TRUE(sawSlowWalking);
    EXPECT_EQ(body->moveState, MoveState::Idle);
    EXPECT_LT(Speed(), 1.0f);
}

TEST_F(MovementTest, PushingWellForwardRunsButNotWhileAiming) {
    Stick({0, 1});
    Seconds(1.5f);
    EXPECT_TRUE(body->Running);
    EXPECT_EQ(body->moveState, MoveState::Running);
    EXPECT_GT(Speed(), 8.5f);
    body->isAiming(true);
    // With aiming on, a push of 0.81 must not run. The wait lets the body slow from above 8.5 to
    // the aiming speed of 3.5.
    Stick({0, 0.81f});
    Seconds(1.5f);
    EXPECT_FALSE(body->Running);
    EXPECT_FLOAT_EQ(body->currentSpeed, 3.5f);
    EXPECT_NEAR(Speed(), 3.5f, 0.5f);
}

TEST_F(MovementTest, JumpLeavesTheGroundOnlyWhenStandingOnIt) {
    const float ground = body->transform().position().y;
    // Crouch is a toggle: the first call goes down, where Jump must be refused, and the second
    // stands up again.
    body->Crouch();
    Frames(1);
    body->Jump();
    EXPECT_FALSE(body->jumping);
    body->Crouch();
    Seconds(0.3f);
    body->Jump();
    EXPECT_TRUE(body->jumping);
    // Drag is taken away for the flight, as it would brake the jump, and is back at 5 after
    // landing.
    EXPECT_FLOAT_EQ(body->rigidBody->drag(), 0);
    float top = ground;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        top = std::max(top, body->transform().position().y);
        if (!body->isGrounded) {
            // Tried in every airborne frame of the loop; neither call may take effect until the
            // body is down again.
            body->Crouch();
            body->Jump();
        }
    }
    EXPECT_GT(top, ground + 0.3f);
    EXPECT_FALSE(body->crouched);
    Seconds(1);
    EXPECT_TRUE(body->isGrounded);
    EXPECT_FALSE(body->jumping);
    EXPECT_FLOAT_EQ(body->rigidBody->drag(), 5);
}

TEST_F(MovementTest, CrouchReshapesTheCapsuleAtOnceAndLowersTheCameraQuickly) {
    body->Crouch();
    EXPECT_TRUE(body->isCrouched());
    EXPECT_FLOAT_EQ(body->playerCapsuleCollider->height(), 1.2f);
    // Height 1.2 centred at -0.4 ends at -0.4 - 0.6 = -1, the same place as a 2.0 capsule centred
    // at 0, so crouching keeps the feet where they are.
    EXPECT_EQ(body->playerCapsuleCollider->center(), engine::Vector3(0, -0.4f, 0));
    // The capsule changes within the call, but the camera glides down and is checked 0.2 seconds
    // later.
    Seconds(0.2f);
    EXPECT_NEAR(body->playerCamera->transform().localPosition().y, 0.05f, 0.01f);
    Stick({0, 0.5f});
    Seconds(1.5f);
    EXPECT_EQ(body->moveState, MoveState::Crouched);
    EXPECT_NEAR(Speed(), body->crouchSpeed, 0.4f);
    body->Crouch();
    EXPECT_FLOAT_EQ(body->playerCapsuleCollider->height(), 2.0f);
}

TEST_F(MovementTest, LookControllersStopAtTheirLimits) {
    engine::Object& o = world->CreateObject("Look");
    auto* yaw = o.AddComponent<MouseController>();
    // More turning than the range allows, so the yaw must stop at 60; the ten steps back then have
    // to cross all 120 degrees to reach -60.
    for (int i = 0; i < 5; ++i) yaw->PlayerRotate(10, 0);
    EXPECT_FLOAT_EQ(yaw->rotationX, 60);
    for (int i = 0; i < 10; ++i) yaw->PlayerRotate(-10, 0);
    EXPECT_FLOAT_EQ(yaw->rotationX, -60);
    auto* pitch = world->CreateObject("Head").AddComponent<MouseController>();
    pitch->xy = XY::Y;
    pitch->controller = body;
    body->isAiming(true);
    pitch->PlayerRotate(0, 5);
    EXPECT_FLOAT_EQ(pitch->rotationY, 10);  // half of 4 per unit while aiming
    // Ten more steps of 10 would lead from 10 to 110 without the limit.
    for (int i = 0; i < 10; ++i) pitch->PlayerRotate(0, 5);
    EXPECT_FLOAT_EQ(pitch->rotationY, 60);
    EXPECT_NEAR(engine::Angle(pitch->transform().forward(), engine::kForward), 60, 0.01f);
    // Angle carries no sign, so this tells that positive pitch looks up.
    EXPECT_GT(pitch->transform().forward().y, 0);
}

}  // namespace
}  // namespace tf::testing
