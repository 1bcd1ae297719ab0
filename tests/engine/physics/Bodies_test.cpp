/*
 * Drives rigid bodies through a live physics world and compares their motion with values worked
 * out by hand, covering gravity, forces, drag, constraints, kinematic motion, sleep and compound
 * colliders. A test makes its objects with the fixture's helpers, changes them through the body,
 * collider or transform, advances with Steps and then reads velocities, positions or raycasts.
 * Many expected numbers rest on a fixed step of 0.02 s and would shift with it. Most effects
 * appear only after a step, while a few checks read a result straight after the call on purpose.
 */
#include "PhysicsTestSupport.h"

#include "engine/math/Rotation.h"

#include <cmath>

namespace phystest {
namespace {

using BodiesTest = PhysicsTest;

TEST_F(BodiesTest, GravityMovesDynamicBodiesAndTheirTransformsFollow) {
    Rigidbody& ball = Ball("Ball", {0, 10, 0});
    Steps(50);
    // One Bullet step of 0.02 s per fixed step: velocity first, then position.
    EXPECT_NEAR(ball.velocity().y, -9.81f, 1e-3f);
    // After step n the speed is n × 9.81 × 0.02, so the fall sums 1 to 50, which is 1275, times
    // 9.81 × 0.0004: about 5.003. The exact formula for one second gives 4.905, and the tolerance
    // is tight enough to tell them apart.
    EXPECT_NEAR(ball.transform().position().y, 10 - 9.81f * 0.02f * 0.02f * (50 * 51 / 2), 1e-3f);
    EXPECT_FLOAT_EQ(ball.transform().position().x, 0);
}

TEST_F(BodiesTest, NothingMovesAtTimeScaleZero) {
    Rigidbody& ball = Ball("Ball", {0, 10, 0});
    ball.SetVelocity({1, 0, 0});
    world.clock().timeScale = 0;
    Steps(10);
    // The ball has both a velocity and gravity acting on it, so a single step that was not held
    // back would show in the position or the velocity.
    EXPECT_EQ(ball.transform().position(), Vector3(0, 10, 0));
    EXPECT_EQ(ball.velocity(), Vector3(1, 0, 0));
    world.clock().timeScale = 1;
    Steps(1);
    // The kept velocity of 1 takes effect again in the first step: 1 × 0.02.
    EXPECT_NEAR(ball.transform().position().x, 0.02f, 1e-5f);
}

TEST_F(BodiesTest, ForceModesChangeTheVelocityAsNamed) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step, mass 2, push 10
    };
    // With push 10, mass 2 and a step of 0.02: Force gives 10 / 2 × 0.02 = 0.1, Acceleration
    // leaves out the mass for 0.2, Impulse leaves out the time for 5, and VelocityChange leaves
    // out both for 10.
    for (const Case& c : {Case{ForceMode::Force, 0.1f}, Case{ForceMode::Acceleration, 0.2f},
                          Case{ForceMode::Impulse, 5}, Case{ForceMode::VelocityChange, 10}}) {
        Rigidbody& ball = Ball("Ball", {0, 0, 0}, 0.5f, 2);
        ball.SetUseGravity(false);
        ball.AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(ball.velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        // The next ball starts at the same point, so this one is removed, and a step run, before
        // the two could touch.
        world.Destroy(ball.gameObject());
        Steps(1);
    }
}

TEST_F(BodiesTest, DragSlowsByItsFactorEveryStep) {
    Rigidbody& ball = Ball("Ball", {0, 0, 0});
    ball.SetUseGravity(false);
    ball.SetDrag(5);
    ball.SetVelocity({10, 0, 0});
    Steps(1);
    // The speed is divided by 1 + drag × step, so 10 becomes 10 / 1.1 = 9.09. Multiplying by 1 -
    // drag × step would give 9 and fail here.
    EXPECT_NEAR(ball.velocity().x, 10 / (1 + 5 * 0.02f), 1e-4f);
    ball.SetDrag(0);
    Steps(1);
    // With the drag back at zero the speed has to stay where the last step left it.
    EXPECT_NEAR(ball.velocity().x, 10 / (1 + 5 * 0.02f), 1e-4f);
}

TEST_F(BodiesTest, ConstraintsFreezeTheNamedAxes) {
    Rigidbody& ball = Ball("Ball", {0, 5, 0});
    ball.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    // The push of 4 along z acts 1 unit to the side in x, which would turn the ball about y. The
    // frozen y position also has to hold against gravity, which is still on.
    ball.AddForceAtPosition({0, 0, 4}, {1, 5, 0}, ForceMode::Impulse);  // off centre: would spin
    Steps(10);
    EXPECT_FLOAT_EQ(ball.transform().position().y, 5);
    EXPECT_NEAR(ball.velocity().z, 4, 1e-4f);
    EXPECT_NEAR(glm::length(ball.angularVelocity()), 0, 1e-6f);
}

TEST_F(BodiesTest, TeleportingADynamicBodyKeepsItsVelocity) {
    Rigidbody& ball = Ball("Ball", {0, 0, 0});
    ball.SetUseGravity(false);
    ball.SetVelocity({1, 0, 0});
    Steps(1);
    ball.transform().SetPosition({5, 5, 5});
    Steps(1);
    // 5 from the teleport plus one step at speed 1. A lost velocity would leave exactly 5, and an
    // ignored teleport would leave about 0.04.
    EXPECT_NEAR(ball.transform().position().x, 5.02f, 1e-4f);
    EXPECT_NEAR(ball.transform().position().y, 5, 1e-5f);
    EXPECT_NEAR(ball.velocity().x, 1, 1e-5f);
}

TEST_F(BodiesTest, KinematicBodiesFollowMovePositionAndPushDynamicOnes) {
    BoxCollider& pusher = Box("Pusher", {-2, 0, 0});
    Rigidbody& kinematic = *pusher.gameObject().AddComponent<Rigidbody>();
    kinematic.SetIsKinematic(true);
    Rigidbody& ball = Ball("Ball", {0, 0, 0});
    ball.SetUseGravity(false);

    for (int i = 1; i <= 40; ++i) {
        // The target is worked out from i each time, so rounding does not add up. It moves 0.1 per
        // step, or 5 units a second, from x = -2 to x = 2.
        kinematic.MovePosition({-2 + 0.1f * static_cast<float>(i), 0, 0});
        Steps(1);
        EXPECT_NEAR(pusher.transform().position().x, -2 + 0.1f * static_cast<float>(i), 1e-5f);
    }
    // The pusher's front face meets the ball when its centre reaches x = -1, a quarter of the way,
    // and ends at 2.5. The ball has to have been carried along and to have gained speed, not been
    // passed through.
    EXPECT_GT(ball.velocity().x, 1);
    EXPECT_GT(ball.transform().position().x, 1.5f);

    kinematic.MoveRotation(Euler(0, 90, 0));
    Steps(1);
    EXPECT_LT(Angle(pusher.transform().rotation(), Euler(0, 90, 0)), 0.01f);

    // Moving a kinematic body's transform in code moves it in physics at the next step.
    pusher.transform().SetPosition({0, 20, 0});
    Steps(1);
    // The box's top is at 20.5, so a ray down from 30 travels 9.5. The ray asks physics itself, so
    // it would miss if only the transform had moved.
    auto hit = physics.Raycast({0, 30, 0}, {0, -1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody(), &kinematic);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
}

TEST_F(BodiesTest, CapsuleHeightChangesAtRunTime) {
    Floor();
    auto* capsule = Make("Player", {0, 1, 0}).AddComponent<CapsuleCollider>();
    Rigidbody& body = *capsule->gameObject().AddComponent<Rigidbody>();
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    Steps(20);
    EXPECT_NEAR(body.transform().position().y, 1, 0.02f);
    // The standing capsule reaches from y = 0 to 2, and the ray starts at 5.
    EXPECT_NEAR(physics.Raycast({0, 5, 0}, {0, -1, 0})->distance, 3, 0.02f);

    // Crouching: shorter, centre lowered, feet where they were.
    capsule->SetHeight(1.2f);
    // The centre is now at 1 - 0.4 = 0.6 and half the height is 0.6, so the capsule spans 0 to 1.2
    // and the ray travels 5 - 1.2 = 3.8.
    capsule->SetCenter({0, -0.4f, 0});
    // No step runs between the change and this ray, so queries have to see the new shape at once.
    EXPECT_NEAR(physics.Raycast({0, 5, 0}, {0, -1, 0})->distance, 3.8f, 0.02f);
    Steps(20);
    EXPECT_NEAR(body.transform().position().y, 1, 0.02f);

    // Between these two calls the feet would be at 0.6 - 1 = -0.4, inside the floor. No step runs
    // in between, so the body is not pushed out.
    capsule->SetHeight(2);
    capsule->SetCenter({0, 0, 0});
    Steps(20);
    EXPECT_NEAR(body.transform().position().y, 1, 0.02f);
    EXPECT_NEAR(physics.Raycast({0, 5, 0}, {0, -1, 0})->distance, 3, 0.02f);
}

TEST_F(BodiesTest, ABodyThatLeavesPhysicsComesBackAtRest) {
    Rigidbody& ball = Ball("Ball", {0, 0, 0});
    ball.SetUseGravity(false);
    ball.SetVelocity({3, 0, 0});
    Steps(1);
    ball.gameObject().SetActive(false);
    ball.gameObject().SetActive(true);
    // Switching the object off and on drops the old velocity of 3, and a velocity set afterwards
    // works as usual: 2 × 0.02 = 0.04.
    EXPECT_EQ(ball.velocity(), Vector3(0, 0, 0));
    ball.SetVelocity({0, 2, 0});
    Steps(1);
    EXPECT_NEAR(ball.transform().position().y, 0.04f, 1e-5f);
}

TEST_F(BodiesTest, SleepAndWakeUp) {
    Rigidbody& ball = Ball("Ball", {0, 10, 0});
    Steps(2);
    ball.Sleep();
    EXPECT_TRUE(ball.IsSleeping());
    Steps(5);
    // Gravity would have added speed in these five steps, so zero shows that the body stayed
    // asleep and that Sleep cleared what it had.
    EXPECT_EQ(ball.velocity(), Vector3(0, 0, 0));
    const float y = ball.transform().position().y;
    ball.WakeUp();
    EXPECT_FALSE(ball.IsSleeping());
    Steps(5);
    EXPECT_LT(ball.transform().position().y, y);
}

TEST_F(BodiesTest, ExplosionsFallOffWithDistanceAndLiftWithTheUpwardModifier) {
    struct Case {
        float centreDistance;  // the ball's surface is 0.5 nearer
        float upwards;
        float expectedSpeed;  // 10 × (1 − surface distance / 5) for unit mass
    };
    // At centre distance 2 the surface is 1.5 away, so the speed is 10 × (1 - 0.3) = 7. At 5.4 the
    // surface, at 4.9, is still just inside the radius of 5; at 6 it is outside and nothing
    // happens.
    for (const Case& c : {Case{2, 0, 7}, Case{4, 0, 3}, Case{5.4f, 0, 0.2f}, Case{6, 0, 0}, Case{2, 3, 7}}) {
        Rigidbody& ball = Ball("Ball", {c.centreDistance, 0, 0});
        ball.SetUseGravity(false);
        ball.SetConstraints(RigidbodyConstraints::FreezeRotation);
        ball.AddExplosionForce(10, {0, 0, 0}, 5, c.upwards, ForceMode::Impulse);
        // Read without a step in between: an impulse changes the velocity at once, and gravity or
        // contacts have no chance to alter it.
        const Vector3 v = ball.velocity();
        EXPECT_NEAR(glm::length(v), c.expectedSpeed, 1e-3f) << c.centreDistance;
        // At zero speed there is no direction to check, and the ratio below would divide by zero.
        if (c.expectedSpeed > 0) {
            EXPECT_GT(v.x, 0);
            // The modifier lowers the point the push comes from, so a lift of 3 over a surface
            // distance of 1.5 gives a slope of 2. The speed stays 7, because the falloff still
            // uses the distance to the real centre.
            if (c.upwards > 0)
                EXPECT_NEAR(v.y / v.x, c.upwards / (c.centreDistance - 0.5f), 1e-3f);
            else
                EXPECT_NEAR(v.y, 0, 1e-5f);
        }
        world.Destroy(ball.gameObject());
        Steps(1);
    }
}

TEST_F(BodiesTest, RigidBodyTakesTheCollidersOfItsChildren) {
    Floor();
    Object& crate = Make("Crate", {0, 3, 0});
    Rigidbody& body = *crate.AddComponent<Rigidbody>();
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    Object& lid = world.CreateObject("Lid", &crate);
    lid.transform().SetLocalPosition({0, 1, 0});
    auto* lidBox = lid.AddComponent<BoxCollider>();
    // The child's collider is added before the parent's, so the body has to gather both whatever
    // order they come in.
    auto* baseBox = crate.AddComponent<BoxCollider>();
    EXPECT_EQ(lidBox->attachedRigidbody(), &body);

    // 1.6 s; the drop of 2.5 units takes about 0.7 s, which leaves time to settle.
    Steps(80);
    // The base rests on the floor and the lid rides on top of it.
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    auto hit = physics.Raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, lidBox);
    EXPECT_EQ(hit->rigidbody(), &body);
    // The crate's centre rests at 0.5, the lid's at 1.5 and its top at 2, so the ray from 5
    // travels 3.
    EXPECT_NEAR(hit->distance, 3, 0.03f);

    // Without the body the colliders are static where they were left.
    body.SetEnabled(false);
    Steps(10);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    // The ray still hits something, so the colliders stayed in the world, but no body owns them
    // any more.
    EXPECT_EQ(physics.Raycast({0, 5, 0}, {0, -1, 0})->rigidbody(), nullptr);
    EXPECT_EQ(baseBox->attachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace phystest
