/*
 * Pins down the conventions for rotations: Euler angles in degrees, the order in which yaw, pitch
 * and roll combine, and which way a positive turn goes. It starts from concrete vectors, then uses
 * the products and axes established there to check conversion back to angles, look rotations and
 * stepping. Results are compared as rotations or turned vectors wherever several quaternions or
 * angle triples describe the same thing.
 */
#include "engine/math/Rotation.h"
#include "Near.h"
#include "engine/core/Random.h"
#include "engine/math/Vectors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using test::Near;
using test::SameRotation;

const Vector3 kDown = -kUp;
const Vector3 kLeft = -kRight;
const Vector3 kBack = -kForward;

TEST(RotationTest, EulerTurnsConcreteVectors) {
    struct Case {
        Vector3 angles, input, output;
    };
    // The combined cases fix the order. In {90, 90, 0} pitch first tips forward to down, which yaw
    // leaves alone; yaw first would have turned forward to right, which pitch leaves alone.
    for (Case c : {
             Case{{0, 90, 0}, kForward, kRight},  // yaw right
             Case{{90, 0, 0}, kForward, kDown},   // pitch down
             Case{{0, 0, 90}, kRight, kUp},       // roll
             Case{{0, -90, 0}, kForward, kLeft},
             Case{{-90, 0, 0}, kForward, kUp},
             // Orders told apart: X before Y, and Z before X.
             Case{{90, 90, 0}, kForward, kDown},
             Case{{0, 90, 90}, kRight, kUp},
             Case{{90, 0, 90}, kRight, kForward},
         }) {
        SCOPED_TRACE(testing::Message() << "Euler" << test::Show(c.angles) << " * " << test::Show(c.input));
        EXPECT_TRUE(Near(Euler(c.angles) * c.input, c.output));
    }
}

TEST(RotationTest, EulerIsYawTimesPitchTimesRoll) {
    for (Vector3 a : {Vector3(10, 20, 30), Vector3(-75, 200, 5), Vector3(89, -45, 170)}) {
        // The rightmost factor acts first, so a vector is rolled, then pitched, then yawed.
        EXPECT_TRUE(SameRotation(Euler(a), AngleAxis(a.y, kUp) * AngleAxis(a.x, kRight) * AngleAxis(a.z, kForward)))
            << test::Show(a);
    }
}

TEST(RotationTest, ProductAppliesTheRightFactorInTheLeftFactorsFrame) {
    Quaternion yaw = Euler(0, 90, 0);
    Quaternion roll = AngleAxis(90, kForward);
    // The roll happens about the yawed body's forward (world right): up tips over to world forward.
    EXPECT_TRUE(Near((yaw * roll) * kUp, kForward));
    // With the factors swapped, yaw leaves up alone and the roll about world forward then tips it
    // to the left.
    EXPECT_TRUE(Near((roll * yaw) * kUp, kLeft));
    // The same turn in world terms: yaw first, then roll about the axis that the yaw has carried
    // forward to.
    EXPECT_TRUE(SameRotation(yaw * roll, AngleAxis(90, yaw * kForward) * yaw));
}

TEST(RotationTest, AxesOfARotation) {
    Quaternion q = Euler(0, 90, 0);
    EXPECT_TRUE(Near(Forward(q), kRight));
    EXPECT_TRUE(Near(Right(q), kBack));
    EXPECT_TRUE(Near(Up(q), kUp));
    EXPECT_TRUE(Near(Rotate(q, {1, 2, 3}), q * Vector3(1, 2, 3)));
    EXPECT_TRUE(Near(Inverse(q) * kRight, kForward));
}

TEST(RotationTest, ToEulerReturnsWrappedAnglesThatRebuildTheRotation) {
    struct Case {
        Vector3 angles, expected;
    };
    // Expected angles lie in 0 to 360, so -30 appears as 330 and 720.5 as 0.5. In the locked case
    // {90, 30, 20} yaw and roll turn about the same line, and 30 - 20 = 10 goes into y.
    for (Case c : {
             Case{{0, 0, 0}, {0, 0, 0}},
             Case{{30, 45, 60}, {30, 45, 60}},
             Case{{-30, 200, 10}, {330, 200, 10}},
             Case{{10, -90, -170}, {10, 270, 190}},
             Case{{89, 120, 15}, {89, 120, 15}},
             Case{{-89.5f, 5, 300}, {270.5f, 5, 300}},
             Case{{0, 720.5f, 0}, {0, 0.5f, 0}},
             // Gimbal lock: only y - z (at +90) or y + z (at -90) survives, z comes back 0.
             Case{{90, 30, 0}, {90, 30, 0}},
             Case{{90, 30, 20}, {90, 10, 0}},
             Case{{-90, 30, 20}, {270, 50, 0}},
         }) {
        SCOPED_TRACE(testing::Message() << "Euler" << test::Show(c.angles));
        Vector3 back = ToEuler(Euler(c.angles));
        for (int axis = 0; axis < 3; ++axis) {
            // The difference is taken on the circle, so 359.9999 against 0 counts as a tiny error
            // and not as a full turn.
            float diff = std::remainder(back[axis] - c.expected[axis], 360.0f);
            EXPECT_NEAR(diff, 0, 1e-3f) << "axis " << axis << " gave " << test::Show(back);
        }
        EXPECT_TRUE(SameRotation(Euler(back), Euler(c.angles)));
    }
}

TEST(RotationTest, ToEulerRoundTripsArbitraryRotations) {
    RandomSource random(7);
    for (int i = 0; i < 2000; ++i) {
        Quaternion q = random.RotationUniform();
        Vector3 angles = ToEuler(q);
        for (int axis = 0; axis < 3; ++axis) {
            ASSERT_GE(angles[axis], 0.0f);
            // The upper bound is strict: an angle just below zero must not round up to 360 when it
            // is wrapped.
            ASSERT_LT(angles[axis], 360.0f);
        }
        // An assertion that stops the test keeps one broken case from printing a message for each
        // of the 2000 draws.
        ASSERT_TRUE(SameRotation(Euler(angles), q)) << "draw " << i;
    }
}

TEST(RotationTest, ToEulerRebuildsRotationsCloseToThePoles) {
    // The sine of 89.99 degrees is about 1 - 1.5e-8, which a float rounds to 1, so the pitch
    // cannot be recovered from its sine alone this close to the pole. Pitches past 90 come back as
    // other angles, so only the rebuilt rotation is compared.
    for (float x : {89.9f, 89.97f, 89.99f, 90.01f, 90.1f, -89.9f, -89.97f, -89.99f, -90.01f}) {
        Quaternion q = Euler(x, 30, 20);
        EXPECT_TRUE(SameRotation(Euler(ToEuler(q)), q)) << "x " << x;
    }
}

TEST(RotationTest, LookRotationPointsForwardAndKeepsUpright) {
    struct Case {
        Vector3 forward, expectedUp;
    };
    // Forward need not have unit length. When it tilts, up leans with it to stay perpendicular:
    // for {0, 1, 1} it becomes {0, 1, -1} normalised, the direction nearest to world up.
    for (Case c : {Case{kForward, kUp}, Case{kRight, kUp}, Case{kBack, kUp}, Case{{1, 0, 1}, kUp},
                   Case{{0, 1, 1}, Normalized({0, 1, -1})}, Case{{0, -3, 3}, Normalized({0, 1, 1})}}) {
        SCOPED_TRACE(test::Show(c.forward));
        Quaternion q = LookRotation(c.forward);
        EXPECT_TRUE(Near(Forward(q), Normalized(c.forward)));
        EXPECT_TRUE(Near(Up(q), c.expectedUp));
    }
    EXPECT_TRUE(SameRotation(LookRotation(kForward), IdentityRotation()));
    EXPECT_NEAR(ToEuler(LookRotation({1, 0, 1})).y, 45, 1e-3f);
    EXPECT_TRUE(Near(Up(LookRotation(kForward, kRight)), kRight));
}

TEST(RotationTest, LookRotationDegenerateInputs) {
    EXPECT_TRUE(SameRotation(LookRotation(Vector3(0)), IdentityRotation()));
    // Forward along the up direction leaves the roll undefined, as their cross product is zero.
    // The check therefore looks only at where forward points.
    EXPECT_TRUE(Near(Forward(LookRotation(kUp)), kUp));
    EXPECT_TRUE(Near(Forward(LookRotation({0, -2, 0})), kDown));
    EXPECT_TRUE(Near(Forward(LookRotation(kRight, Vector3(0))), kRight));
}

TEST(RotationTest, FromToRotationTurnsOneDirectionOntoAnother) {
    struct Case {
        Vector3 from, to;
    };
    // Opposite directions have no single axis to turn about, and any perpendicular one will do, so
    // the test checks where the vector lands and not which rotation took it there.
    for (Case c : {Case{kForward, kRight}, Case{{0, 0, 5}, {0, 2, 2}}, Case{kForward, kBack}, Case{kRight, kLeft},
                   Case{kUp, kDown}, Case{{1, 2, 3}, {1, 2, 3}}}) {
        SCOPED_TRACE(testing::Message() << test::Show(c.from) << " to " << test::Show(c.to));
        EXPECT_TRUE(Near(FromToRotation(c.from, c.to) * Normalized(c.from), Normalized(c.to)));
    }
    EXPECT_TRUE(SameRotation(FromToRotation(Vector3(0), kUp), IdentityRotation()));
}

TEST(RotationTest, AngleAxisNormalisesItsAxis) {
    EXPECT_TRUE(SameRotation(AngleAxis(90, {0, 5, 0}), Euler(0, 90, 0)));
    // A zero axis cannot be normalised and gives no turn.
    EXPECT_TRUE(SameRotation(AngleAxis(90, Vector3(0)), IdentityRotation()));
}

TEST(RotationTest, AngleBetweenRotations) {
    EXPECT_NEAR(Angle(IdentityRotation(), Euler(0, 90, 0)), 90, 1e-3f);
    EXPECT_NEAR(Angle(Euler(0, 10, 0), Euler(0, 350, 0)), 20, 1e-3f);
    EXPECT_NEAR(Angle(Euler(30, 0, 0), -Euler(30, 0, 0)), 0, 1e-3f);
    // The quaternions' dot product is about 1 - 9.5e-8, within two float steps of 1. An arc cosine
    // of it would be off by several thousandths of a degree, more than allowed here.
    EXPECT_NEAR(Angle(IdentityRotation(), Euler(0.05f, 0, 0)), 0.05f, 1e-3f);
}

TEST(RotationTest, RotateTowardsStepsWithoutOvershoot) {
    Quaternion target = Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(RotateTowards(IdentityRotation(), target, 30), Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(RotateTowards(IdentityRotation(), target, 200), target));
    // With no angle left there is no axis to turn about, and the target must still come back
    // intact.
    EXPECT_TRUE(SameRotation(RotateTowards(target, target, 5), target));
}

}  // namespace
}  // namespace engine
