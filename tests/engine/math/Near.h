/*
 * Measures how far apart two vectors or two rotations are, as one distance or one angle rather
 * than per component, and wraps the verdict in a gtest result for EXPECT_TRUE. The text helpers
 * used for its messages also label cases in the tests' traces.
 */
#pragma once

// Approximate comparisons for the math tests, printing both sides on failure.
#include "engine/math/Rotation.h"
#include "engine/math/Types.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <sstream>

namespace engine::test {

inline std::string Show(const Vector3& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

inline std::string Show(const Quaternion& q) {
    std::ostringstream out;
    out << "(w " << q.w << ", x " << q.x << ", y " << q.y << ", z " << q.z << ")";
    return out.str();
}

inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    // The tolerance is an absolute length. A NaN component makes this comparison false, so it
    // counts as a failure.
    if (glm::distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Show(actual) << " is not within " << tolerance << " of " << Show(expected);
}

// Same rotation, whichever sign the quaternions carry.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float toleranceDegrees = 1e-3f) {
    float angle = Angle(actual, expected);
    // The limit is in degrees; here too a NaN angle fails.
    if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Show(actual) << " is " << angle << " degrees from " << Show(expected);
}

}  // namespace engine::test
