/*
 * Checks that a seeded random source replays its stream and that its draws keep to their bounds
 * and spread evenly. The replay tests compare whole sequences from equal seeds, so both sides must
 * make the same calls in the same order. The range tests look at exact end points first and then
 * at many draws, and the shape tests compare averages and shares with what a uniform distribution
 * gives. Seeds are fixed, so a statistical check gives the same result on each run.
 */
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <vector>

namespace engine {
namespace {

constexpr int kDraws = 20000;

// One of every kind of draw, so any change to the stream shows.
std::vector<float> DrawMixture(RandomSource& random) {
    // Each call moves the source on, so a second call on the same source continues the stream and
    // gives other values.
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(static_cast<float>(random.Range(-100, 100)));
        out.push_back(random.Range(-2.0f, 3.0f));
        out.push_back(random.Value());
        out.push_back(random.InsideUnitSphere().z);
        out.push_back(random.OnUnitSphere().x);
        out.push_back(random.InsideUnitCircle().y);
        out.push_back(random.RotationUniform().w);
    }
    return out;
}

TEST(RandomTest, SameSeedSameSequence) {
    RandomSource a(42), b(42), other(43);
    std::vector<float> first = DrawMixture(a);
    EXPECT_EQ(first, DrawMixture(b));
    EXPECT_NE(first, DrawMixture(other));

    // This source has already drawn a full mixture; reseeding must drop that progress and start
    // the sequence over.
    a.InitState(42);
    EXPECT_EQ(DrawMixture(a), first);
}

TEST(RandomTest, SharedFacadeIsASeedableSource) {
    // The shared source keeps its state between tests, so it has to be seeded before it can be
    // compared with a new one.
    Random::InitState(42);
    RandomSource reference(42);
    EXPECT_EQ(Random::Range(0, 1000), reference.Range(0, 1000));
    EXPECT_EQ(Random::Range(0.0f, 1.0f), reference.Range(0.0f, 1.0f));
    EXPECT_EQ(Random::Value(), reference.Value());
    EXPECT_EQ(Random::InsideUnitSphere(), reference.InsideUnitSphere());
    EXPECT_EQ(Random::OnUnitSphere(), reference.OnUnitSphere());
    EXPECT_EQ(Random::InsideUnitCircle(), reference.InsideUnitCircle());
    EXPECT_EQ(Random::RotationUniform(), reference.RotationUniform());
    // Equal only if each pair of calls above used up the same amount of the stream on both sides.
    EXPECT_EQ(DrawMixture(Random::Shared()), DrawMixture(reference));
}

TEST(RandomTest, StreamIsPinnedAcrossBuilds) {
    // Recorded headless runs replay only if a seed keeps giving these draws.
    RandomSource random(12345);
    std::vector<int> draws;
    for (int i = 0; i < 4; ++i) draws.push_back(random.Range(0, 1000000));
    EXPECT_EQ(draws, (std::vector<int>{460346, 278521, 52285, 433954}));
}

TEST(RandomTest, IntRangeIncludesTheFirstBoundAndExcludesTheSecond) {
    struct Case {
        int a, b, lowest, highest;
    };
    // The first bound is included even when it is the larger: Range(5, 2) counts down through 5,
    // 4, 3 and never gives 2.
    for (Case c : {Case{0, 5, 0, 4}, Case{-3, 2, -3, 1}, Case{5, 2, 3, 5}, Case{0, -4, -3, 0}, Case{0, 2, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.a << ", " << c.b << ")");
        RandomSource random(1);
        std::set<int> seen;
        for (int i = 0; i < kDraws; ++i) seen.insert(random.Range(c.a, c.b));
        std::set<int> expected;
        for (int v = c.lowest; v <= c.highest; ++v) expected.insert(v);
        // Comparing sets catches both a value out of range and one that never comes up.
        EXPECT_EQ(seen, expected);
    }
}

TEST(RandomTest, IntRangeEdgeSpans) {
    RandomSource random(1);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(random.Range(3, 3), 3);
        EXPECT_EQ(random.Range(7, 8), 7);
        EXPECT_EQ(random.Range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
        EXPECT_EQ(random.Range(INT_MIN + 1, INT_MIN), INT_MIN + 1);
        // This span is 4294967295 values wide, more than an int can hold, so the width can't be
        // computed in int.
        EXPECT_NE(random.Range(INT_MIN, INT_MAX), INT_MAX);
    }
}

TEST(RandomTest, UnitFromBitsReachesBothEndsAndStaysInside) {
    EXPECT_EQ(UnitFromBits(0), 0.0f);
    EXPECT_EQ(UnitFromBits(UINT64_MAX), 1.0f);
    // Every value the top 24 bits can take, in order.
    float previous = 0.0f;
    for (std::uint64_t top = 0; top < (std::uint64_t{1} << 24); ++top) {
        // The shift puts the 24 bits at the top of the word and leaves the lower 40 zero; 24 bits
        // is also the precision of a float.
        float unit = UnitFromBits(top << 40);
        ASSERT_GE(unit, previous) << top;
        ASSERT_LE(unit, 1.0f) << top;
        previous = unit;
    }
}

TEST(RandomTest, FloatRangeIncludesBothBoundsInEitherOrder) {
    struct Case {
        float a, b;
    };
    for (Case c : {Case{0.1f, 0.7f}, Case{-3.3f, 1e6f}, Case{5.0f, -2.0f}, Case{-0.3f, -0.1f}}) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.a << ", " << c.b << ")");
        // The extreme draws land exactly on the bounds.
        EXPECT_EQ(Lerp(c.a, c.b, UnitFromBits(0)), c.a);
        // Computing a + (b - a) in floats can round to a neighbour of b, so exact equality here
        // constrains how Lerp is written.
        EXPECT_EQ(Lerp(c.a, c.b, UnitFromBits(UINT64_MAX)), c.b);
        RandomSource random(3);
        for (int i = 0; i < kDraws; ++i) {
            float v = random.Range(c.a, c.b);
            ASSERT_GE(v, std::min(c.a, c.b));
            ASSERT_LE(v, std::max(c.a, c.b));
        }
    }
    RandomSource random(3);
    EXPECT_EQ(random.Range(1.0f, 1.0f), 1.0f);
}

TEST(RandomTest, ValueIsSpreadOverTheUnitInterval) {
    RandomSource random(5);
    double sum = 0;
    int low = 0;
    for (int i = 0; i < kDraws; ++i) {
        float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        // A tenth of the draws should land here, about 2000; the tolerance below allows 1800 to
        // 2200.
        if (v < 0.1f) ++low;
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
    EXPECT_NEAR(static_cast<double>(low) / kDraws, 0.1, 0.01);
}

TEST(RandomTest, PointsFallInsideOrOnTheirShapes) {
    RandomSource random(9);
    Vector3 insideSum(0), onSum(0);
    int nearSurface = 0;
    for (int i = 0; i < kDraws; ++i) {
        Vector3 inside = random.InsideUnitSphere();
        ASSERT_LE(glm::length(inside), 1.0f);
        insideSum += inside;
        // Picking the radius uniformly would put only 10% of the points here and crowd the centre,
        // which the length check alone would not notice.
        if (glm::length(inside) > 0.9f) ++nearSurface;

        Vector3 on = random.OnUnitSphere();
        ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
        onSum += on;

        ASSERT_LE(glm::length(random.InsideUnitCircle()), 1.0f);
    }
    // Directions that favour no side cancel out, so the average lies close to the centre; a skewed
    // sampler would pull it away.
    EXPECT_LT(glm::length(insideSum / static_cast<float>(kDraws)), 0.02f);
    EXPECT_LT(glm::length(onSum / static_cast<float>(kDraws)), 0.02f);
    // A uniform ball has 1 - 0.9³ = 27% of its volume in the outer shell.
    EXPECT_NEAR(static_cast<double>(nearSurface) / kDraws, 0.271, 0.015);
}

TEST(RandomTest, RotationsAreUnitAndPointEverywhere) {
    RandomSource random(11);
    Vector3 forwardSum(0);
    for (int i = 0; i < kDraws; ++i) {
        Quaternion q = random.RotationUniform();
        ASSERT_NEAR(glm::length(q), 1.0f, 1e-5f);
        // Unit length says nothing about spread, so the turned forward axes are summed to show
        // that no direction is preferred.
        forwardSum += Forward(q);
    }
    EXPECT_LT(glm::length(forwardSum / static_cast<float>(kDraws)), 0.02f);
}

}  // namespace
}  // namespace engine
