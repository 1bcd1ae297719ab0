/*
 * Samples curves and gradients at chosen times and compares the results with values worked out by
 * hand. The tests cover blending between keys, holding the end values outside them, and key sets
 * too small, unsorted or overlapping to interpolate plainly. A curve key in a brace list is time,
 * value, arriving slope and leaving slope.
 */
#include "engine/math/Curve.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(CurveTest, LinearCurveFollowsTheLineAndHoldsBeyondItsKeys) {
    AnimationCurve curve = AnimationCurve::Linear(1, 10, 3, 20);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 10);
    // The slope is (20 - 10) / (3 - 1) = 5, so half a unit past the first key gives 10 + 2.5.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 12.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 15);
    EXPECT_FLOAT_EQ(curve.Evaluate(3), 20);
    EXPECT_FLOAT_EQ(curve.Evaluate(-5), 10);
    EXPECT_FLOAT_EQ(curve.Evaluate(99), 20);
}

TEST(CurveTest, EaseInOutIsSmoothstep) {
    AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.15625f);  // 3s² - 2s³
}

TEST(CurveTest, HermiteScalesTangentsBySegmentLength) {
    // Equal values, slopes +1 leaving and -1 arriving over a span of 2: a hump of height 0.5 midway.
    AnimationCurve curve{{{0, 0, 0, 1}, {2, 0, -1, 0}}};
    // Midway each slope has weight 1/8, times the span of 2: 0.25 from either end. Without the
    // span the sum would be 0.25.
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 0.5f);
}

TEST(CurveTest, ConstantCurveAndDegenerateKeySets) {
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 7).Evaluate(0.3f), 7);
    EXPECT_EQ(AnimationCurve{}.Evaluate(0.5f), 0);
    AnimationCurve single{{{2, 4, 9, 9}}};
    EXPECT_EQ(single.Evaluate(0), 4);
    EXPECT_EQ(single.Evaluate(5), 4);
    // Both keys sit at time 1, so the span is zero; a sample before them holds the first value.
    EXPECT_EQ(AnimationCurve::Linear(1, 3, 1, 8).Evaluate(0), 3);
}

TEST(CurveTest, KeysInAnyOrderGiveTheSameCurve) {
    AnimationCurve sorted{{{0, 0, 0, 0}, {1, 2, 0, 0}, {3, -1, 0, 0}}};
    AnimationCurve shuffled{{sorted.keys[2], sorted.keys[0], sorted.keys[1]}};
    for (float t : {-1.0f, 0.0f, 0.4f, 1.0f, 2.2f, 3.0f, 4.0f})
        EXPECT_EQ(shuffled.Evaluate(t), sorted.Evaluate(t)) << t;
}

TEST(CurveTest, KeysSharingATimeMakeAStep) {
    AnimationCurve curve{{{0, 0, 0, 0}, {1, 1, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}}};
    EXPECT_NEAR(curve.Evaluate(0.999f), 1, 1e-3f);
    // At the shared time the later key in the list wins.
    EXPECT_EQ(curve.Evaluate(1), 5);
    EXPECT_EQ(curve.Evaluate(1.5f), 5);
}

TEST(GradientTest, BlendsColourAndAlphaSeparately) {
    Gradient gradient;
    gradient.colorKeys = {{1, {0, 0, 1, 0}}, {0, {1, 0, 0, 0}}};  // unsorted on purpose; key alpha unused
    gradient.alphaKeys = {{0, 0}, {0.5f, 1}};
    // A quarter of the way from red to blue, but half of the way through the alpha keys, which end
    // at 0.5.
    Color mid = gradient.Evaluate(0.25f);
    EXPECT_FLOAT_EQ(mid.r, 0.75f);
    EXPECT_FLOAT_EQ(mid.g, 0);
    EXPECT_FLOAT_EQ(mid.b, 0.25f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
    EXPECT_EQ(gradient.Evaluate(-1), (Color{1, 0, 0, 0}));
    EXPECT_EQ(gradient.Evaluate(2), (Color{0, 0, 1, 1}));
}

TEST(GradientTest, MissingKeysMeanOpaqueWhite) {
    EXPECT_EQ(Gradient{}.Evaluate(0.5f), (Color{1, 1, 1, 1}));
    Gradient alphaOnly;
    alphaOnly.alphaKeys = {{0, 0.2f}};
    EXPECT_EQ(alphaOnly.Evaluate(0.7f), (Color{1, 1, 1, 0.2f}));
}

}  // namespace
}  // namespace engine
