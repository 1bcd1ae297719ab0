/*
 * Checks the scalar helpers: clamping, interpolation, wrapping, angle arithmetic in degrees,
 * damped motion and tolerant comparison. Most tests are tables of input and expected output, with
 * a trace naming the failing row. The damping tests instead run a loop of frames, feeding the
 * returned value and the velocity back into the next call.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <numbers>

namespace engine {
namespace {

TEST(MathfTest, ClampDeducesFromTheValueAndChecksMinFirst) {
    float x = 1.5f;
    // The bounds are ints but the value is a float, so the result must be a float too.
    EXPECT_EQ(Clamp(x, 0, 1), 1.0f);
    EXPECT_EQ(Clamp(-3, 0, 10), 0);
    EXPECT_EQ(Clamp(7, 0, 10), 7);
    EXPECT_EQ(Clamp(5, 10, 0), 10);  // inverted bounds: below min wins
    // 15 is not below the minimum of 10, so the maximum is looked at next and gives 0.
    EXPECT_EQ(Clamp(15, 10, 0), 0);
    EXPECT_EQ(Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Clamp01(2.0f), 1.0f);
}

TEST(MathfTest, LerpHitsBothEndsExactly) {
    struct Case {
        float a, b;
    };
    for (Case c : {Case{0.1f, 0.7f}, Case{-3.3f, 1e6f}, Case{5.0f, -2.0f}, Case{1e-8f, 3.0f}, Case{-0.3f, -0.1f}}) {
        SCOPED_TRACE(testing::Message() << c.a << " .. " << c.b);
        EXPECT_EQ(Lerp(c.a, c.b, 0.0f), c.a);
        // The comparison is exact on purpose: a + (b - a) × t can miss b by a rounding step at t =
        // 1.
        EXPECT_EQ(Lerp(c.a, c.b, 1.0f), c.b);
    }
}

TEST(MathfTest, InverseLerpClampsAndToleratesEqualEnds) {
    EXPECT_FLOAT_EQ(InverseLerp(10, 20, 12.5f), 0.25f);
    // Reversed ends count down from 20: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_FLOAT_EQ(InverseLerp(20, 10, 12.5f), 0.75f);
    EXPECT_EQ(InverseLerp(10, 20, 30), 1.0f);
    EXPECT_EQ(InverseLerp(10, 20, 0), 0.0f);
    // Equal ends would divide 0 by 0; the answer is 0 instead of NaN.
    EXPECT_EQ(InverseLerp(5, 5, 5), 0.0f);
}

TEST(MathfTest, MoveTowardsStepsWithoutOvershoot) {
    EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(MoveTowards(0, -10, 3), -3);
    EXPECT_EQ(MoveTowards(9, 10, 3), 10);
}

TEST(MathfTest, RepeatAndPingPongWrap) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // At t = 3 with length 2, Repeat gives 3 - 2 = 1 and PingPong comes back from its peak to 2 -
    // 1 = 1. At t = 2 they part: Repeat has restarted at 0 while PingPong is at its top.
    for (Case c : {Case{0.5f, 2, 0.5f, 0.5f}, Case{3, 2, 1, 1}, Case{5, 2, 1, 1}, Case{4, 2, 0, 0},
                   Case{-0.5f, 2, 1.5f, 0.5f}, Case{2, 2, 0, 2}}) {
        SCOPED_TRACE(testing::Message() << "t " << c.t << " length " << c.length);
        EXPECT_FLOAT_EQ(Repeat(c.t, c.length), c.repeat);
        EXPECT_FLOAT_EQ(PingPong(c.t, c.length), c.pingPong);
    }
    // 360 - 1e-7 rounds to 360 as a float, so adding the length to a negative input would break
    // the rule that the result stays below the length.
    EXPECT_LT(Repeat(-1e-7f, 360), 360.0f);
    EXPECT_FLOAT_EQ(Repeat(-1, 360), 359);
}

TEST(MathfTest, DeltaAngleTakesTheShortWayAcross360) {
    struct Case {
        float current, target, delta;
    };
    // A half turn comes out as +180 in whichever direction the target was written, so -180 is not
    // a result.
    for (Case c : {Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180}, Case{0, -180, 180}, Case{0, 540, 180},
                   Case{720, 30, 30}, Case{-90, 90, 180}, Case{45, 44, -1}}) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        EXPECT_FLOAT_EQ(DeltaAngle(c.current, c.target), c.delta);
    }
}

TEST(MathfTest, AnglesMoveThroughZero) {
    // The result is not wrapped: 350 plus half of the 20-degree way is 360, not 0.
    EXPECT_FLOAT_EQ(LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(LerpAngle(10, 350, 0.5f), 0);
    EXPECT_FLOAT_EQ(MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(MoveTowardsAngle(10, 350, 5), 5);
    // The remaining 20 degrees fit into the step of 30, so the target comes back as it was given,
    // 10 and not 370.
    EXPECT_EQ(MoveTowardsAngle(350, 10, 30), 10);
}

TEST(MathfTest, SmoothDampArrivesWithoutOvershoot) {
    float current = 0;
    float velocity = 0;
    float highest = 0;
    for (int frame = 0; frame < 180; ++frame) {
        // The velocity is both read and written by the call, so it has to live outside the loop.
        // The 180 frames make 3 seconds, ten times the smoothing time.
        current = SmoothDamp(current, 10, velocity, 0.3f, 1.0f / 60);
        highest = std::max(highest, current);
    }
    EXPECT_NEAR(current, 10, 0.01f);
    EXPECT_LE(highest, 10.0f);
    EXPECT_NEAR(velocity, 0, 0.1f);
}

TEST(MathfTest, SmoothDampRespectsMaxSpeed) {
    float current = 0;
    float velocity = 0;
    for (int frame = 0; frame < 60; ++frame) current = SmoothDamp(current, 100, velocity, 0.3f, 1.0f / 60, 2);
    EXPECT_GT(current, 1.5f);
    // One second at a top speed of 2 can cover at most 2 units; the lower bound above leaves room
    // for getting up to speed.
    EXPECT_LE(current, 2.0f + 1e-3f);
}

TEST(MathfTest, SmoothDampHoldsStillWithoutTime) {
    float velocity = 4;
    // With no time passed, both the value and the velocity must stay as they were.
    EXPECT_EQ(SmoothDamp(3, 10, velocity, 0.3f, 0), 3);
    EXPECT_EQ(velocity, 4);
}

TEST(MathfTest, ApproximatelyIsRelative) {
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    // Against zero a purely relative tolerance would accept nothing but zero, so a small absolute
    // one has to apply there.
    EXPECT_TRUE(Approximately(0.0f, 1e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Approximately(0.0f, 1e-5f));
}

TEST(MathfTest, SignCountsZeroAsPositive) {
    EXPECT_EQ(Sign(0.0f), 1.0f);
    EXPECT_EQ(Sign(3.0f), 1.0f);
    EXPECT_EQ(Sign(-0.1f), -1.0f);
}

TEST(MathfTest, DegreeConversions) {
    EXPECT_FLOAT_EQ(180 * Deg2Rad, std::numbers::pi_v<float>);
    EXPECT_FLOAT_EQ(std::numbers::pi_v<float> / 2 * Rad2Deg, 90);
}

}  // namespace
}  // namespace engine
