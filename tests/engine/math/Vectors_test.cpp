/*
 * Checks the vector helpers against small hand-worked cases, paying special attention to zero
 * vectors, which have no direction to divide out. Angles are in degrees, and their sign is tied to
 * that of AngleAxis so that the two can be used together. Damped motion is run over many frames
 * with its velocity carried along.
 */
#include "engine/math/Vectors.h"
#include "Near.h"
#include "engine/math/Rotation.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::Near;

TEST(VectorsTest, NormalizedKeepsZeroAtZero) {
    EXPECT_EQ(Normalized(Vector3(0)), Vector3(0));
    // Vectors this short count as zero, so rounding noise is not blown up into a unit direction.
    EXPECT_EQ(Normalized(Vector3(1e-7f, 0, 0)), Vector3(0));
    EXPECT_TRUE(Near(Normalized({3, 0, 4}), {0.6f, 0, 0.8f}));
}

TEST(VectorsTest, AngleIsUnsignedDegreesAndZeroForZeroVectors) {
    struct Case {
        Vector3 from, to;
        float degrees;
    };
    for (Case c : {Case{kForward, kRight, 90}, Case{kForward, {0, 0, 5}, 0}, Case{kForward, -kForward, 180},
                   Case{{1, 0, 0}, {1, 1, 0}, 45}, Case{Vector3(0), kUp, 0}, Case{kUp, Vector3(0), 0}}) {
        SCOPED_TRACE(testing::Message() << test::Show(c.from) << " to " << test::Show(c.to));
        EXPECT_NEAR(Angle(c.from, c.to), c.degrees, 1e-4f);
    }
    // Small angles keep their precision.
    EXPECT_NEAR(Angle(kForward, AngleAxis(0.01f, kUp) * kForward), 0.01f, 1e-4f);
}

TEST(VectorsTest, SignedAngleFollowsAngleAxis) {
    EXPECT_NEAR(SignedAngle(kForward, kRight, kUp), 90, 1e-4f);
    // Swapping the two directions flips the sign, while the axis stays the same.
    EXPECT_NEAR(SignedAngle(kRight, kForward, kUp), -90, 1e-4f);
    for (float degrees : {-170.0f, -45.0f, 0.0f, 30.0f, 120.0f}) {
        Vector3 turned = AngleAxis(degrees, kUp) * kForward;
        EXPECT_NEAR(SignedAngle(kForward, turned, kUp), degrees, 1e-3f) << degrees;
    }
}

TEST(VectorsTest, ProjectionsSplitAVector) {
    Vector3 v(3, 4, 5);
    // The axis length cancels out: the dot product 8 over the squared length 4 is 2, times {0, 2,
    // 0} gives 4 upwards.
    EXPECT_TRUE(Near(Project(v, {0, 2, 0}), {0, 4, 0}));
    EXPECT_TRUE(Near(ProjectOnPlane(v, {0, 2, 0}), {3, 0, 5}));
    EXPECT_TRUE(Near(Project(v, Vector3(0)), Vector3(0)));
    // A zero normal defines no plane, so nothing is removed and the vector is unchanged.
    EXPECT_TRUE(Near(ProjectOnPlane(v, Vector3(0)), v));
}

TEST(VectorsTest, ReflectMirrorsAboutTheNormal) {
    // v - 2(v·n)n with v·n = -1 adds 2 upwards, turning -1 into 1.
    EXPECT_TRUE(Near(Reflect({1, -1, 0}, kUp), {1, 1, 0}));
    EXPECT_TRUE(Near(Reflect({0, 0, 2}, -kForward), {0, 0, -2}));
}

TEST(VectorsTest, ClampMagnitudeShortensOnlyLongVectors) {
    // The length is 10, so the vector is scaled by 5 / 10.
    EXPECT_TRUE(Near(ClampMagnitude({0, 6, 8}, 5), {0, 3, 4}));
    EXPECT_TRUE(Near(ClampMagnitude({0, 0.3f, 0.4f}, 5), {0, 0.3f, 0.4f}));
}

TEST(VectorsTest, MoveTowardsStepsAlongTheLineWithoutOvershoot) {
    EXPECT_TRUE(Near(MoveTowards({0, 0, 0}, {0, 0, 10}, 4), {0, 0, 4}));
    EXPECT_TRUE(Near(MoveTowards({0, 0, 0}, {3, 4, 0}, 10), {3, 4, 0}));
    // Start and target coincide, so there is no direction to normalise.
    EXPECT_TRUE(Near(MoveTowards({1, 1, 1}, {1, 1, 1}, 1), {1, 1, 1}));
}

TEST(VectorsTest, SmoothDampArrivesWithoutOvershootAndRespectsMaxSpeed) {
    Vector3 target(4, -2, 6);
    Vector3 current(0), velocity(0);
    for (int frame = 0; frame < 180; ++frame) {
        current = SmoothDamp(current, target, velocity, 0.3f, 1.0f / 60);
        // The start is the origin, so a positive dot product here means that the point has gone
        // beyond the target along its line of travel.
        EXPECT_LE(glm::dot(current - target, target), 1e-4f) << "past the target at frame " << frame;
    }
    EXPECT_TRUE(Near(current, target, 0.01f));

    Vector3 slow(0), slowVelocity(0);
    // The limit applies to the speed of the whole vector, so one second at 2 covers at most 2
    // units.
    for (int frame = 0; frame < 60; ++frame) slow = SmoothDamp(slow, {0, 0, 100}, slowVelocity, 0.3f, 1.0f / 60, 2);
    EXPECT_GT(slow.z, 1.5f);
    EXPECT_LE(Magnitude(slow), 2.0f + 1e-3f);
}

}  // namespace
}  // namespace engine
