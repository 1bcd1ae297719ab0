// Every interpolation clamps its factor to 0..1; the Unclamped forms extrapolate; easing moves by
// rate × frame time, clamped the same way.
#include "Near.h"
#include "engine/math/Colors.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::Near;
using test::SameRotation;

TEST(InterpolationTest, FloatsClampUnlessUnclamped) {
    EXPECT_FLOAT_EQ(Lerp(2, 4, 0.25f), 2.5f);
    EXPECT_EQ(Lerp(2, 4, 1.5f), 4);
    EXPECT_EQ(Lerp(2, 4, -1), 2);
    // Factor 1.5 is kept: 2 + (4 - 2) × 1.5 = 5.
    EXPECT_FLOAT_EQ(LerpUnclamped(2, 4, 1.5f), 5);
    EXPECT_FLOAT_EQ(LerpUnclamped(2, 4, -1), 0);
    EXPECT_FLOAT_EQ(LerpAngle(0, 90, 2), 90);
    EXPECT_FLOAT_EQ(LerpAngle(0, 90, -1), 0);
}

TEST(InterpolationTest, VectorsClampUnlessUnclamped) {
    Vector3 a(0, 0, 0), b(2, 4, -6);
    EXPECT_TRUE(Near(Lerp(a, b, 0.5f), {1, 2, -3}));
    EXPECT_TRUE(Near(Lerp(a, b, 2), b));
    EXPECT_TRUE(Near(Lerp(a, b, -1), a));
    EXPECT_TRUE(Near(LerpUnclamped(a, b, 2), {4, 8, -12}));
}

TEST(InterpolationTest, ColorsClampUnlessUnclamped) {
    Color black{0, 0, 0, 0}, white{1, 1, 1, 1};
    EXPECT_EQ(Lerp(black, white, 0.5f), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Lerp(black, white, 3), white);
    EXPECT_EQ(Lerp(black, white, -3), black);
    EXPECT_EQ(LerpUnclamped(black, white, 2), (Color{2, 2, 2, 2}));
}

TEST(InterpolationTest, RotationsClampUnlessUnclamped) {
    Quaternion from = IdentityRotation();
    Quaternion to = Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Slerp(from, to, 0.5f), Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Slerp(from, to, 2), to));
    EXPECT_TRUE(SameRotation(Slerp(from, to, -1), from));
    // One and a half times the 90-degree turn carries on along the same arc to 135.
    EXPECT_TRUE(SameRotation(SlerpUnclamped(from, to, 1.5f), Euler(0, 135, 0)));
    // Halfway, a straight blend lies on the middle of the arc by symmetry, so Lerp can be held to
    // the same answer as Slerp here.
    EXPECT_TRUE(SameRotation(Lerp(from, to, 0.5f), Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Lerp(from, to, 2), to));
}

TEST(InterpolationTest, RotationsTakeTheShortWay) {
    // 10 and 350 degrees of yaw are 20 apart through 0, and their quaternions have opposite signs.
    Quaternion a = Euler(0, 10, 0);
    Quaternion b = Euler(0, 350, 0);
    // Blending the long way round would end at a yaw of 180 instead of 0.
    EXPECT_TRUE(SameRotation(Slerp(a, b, 0.5f), IdentityRotation()));
    EXPECT_TRUE(SameRotation(Lerp(a, b, 0.5f), IdentityRotation()));
    // A quaternion and its negation are the same rotation, so nothing may turn. Blended without a
    // sign flip, the two would cancel out to zero length midway.
    EXPECT_TRUE(SameRotation(Slerp(a, -a, 0.5f), a));
}

TEST(InterpolationTest, EaseMovesByRateTimesFrameTimeClamped) {
    // The factor is 5 × 0.1 = 0.5, half of the way from 0 to 10.
    EXPECT_FLOAT_EQ(Ease(0, 10, 5, 0.1f), 5);
    EXPECT_EQ(Ease(0, 10, 5, 1), 10);  // factor 5 clamps to 1
    EXPECT_EQ(Ease(3, 10, 5, 0), 3);   // paused frame
    // A negative rate gives the factor -0.5, which clamps to 0, so the value stays put rather than
    // backing away from the target.
    EXPECT_EQ(Ease(3, 10, -5, 0.1f), 3);
    EXPECT_TRUE(Near(Ease(Vector3(0), Vector3(0, 8, 0), 2, 0.25f), {0, 4, 0}));
    EXPECT_TRUE(Near(Ease(Vector3(0), Vector3(0, 8, 0), 20, 0.25f), {0, 8, 0}));
    // The factor 10 × 0.05 = 0.5 covers half of the 60 degrees.
    EXPECT_TRUE(SameRotation(Ease(IdentityRotation(), Euler(60, 0, 0), 10, 0.05f), Euler(30, 0, 0)));
    EXPECT_TRUE(SameRotation(Ease(IdentityRotation(), Euler(60, 0, 0), 10, 1), Euler(60, 0, 0)));
}

TEST(InterpolationTest, RepeatedEasingSettlesOnTheTarget) {
    Quaternion pivot = Euler(-5, 12, 0);
    // Each frame closes 10 / 60, a sixth of the remaining angle. After 60 frames (5/6)^60, about
    // 0.00002 of the first 13 degrees or so, is left, well inside the 0.01 degrees allowed.
    for (int frame = 0; frame < 60; ++frame) pivot = Ease(pivot, IdentityRotation(), 10, 1.0f / 60);
    EXPECT_TRUE(SameRotation(pivot, IdentityRotation(), 0.01f));
}

}  // namespace
}  // namespace engine
