/*
 * Implements the vector helpers as stateless functions, mostly thin wrappers over glm. The ones
 * that divide by a length first rule out a degenerate input, so a zero vector gives a defined
 * result instead of NaN. SmoothDamp is the exception to the statelessness: it carries motion
 * between calls in the caller's velocity.
 */
#include "engine/math/Vectors.h"

#include "engine/math/Mathf.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Below this length a vector has no usable direction.
constexpr float kMinLength = 1e-5f;

}  // namespace

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return glm::mix(a, b, t); }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    Vector3 toTarget = target - current;
    float distance = glm::length(toTarget);
    // The zero test matters when maxDistance is negative: the second test then fails, and the
    // division below would be 0/0.
    if (distance == 0.0f || distance <= maxDistance) return target;
    return current + toTarget / distance * maxDistance;
}

float Distance(const Vector3& a, const Vector3& b) { return glm::distance(a, b); }

float Magnitude(const Vector3& v) { return glm::length(v); }

float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }

Vector3 Normalized(const Vector3& v) {
    float length = glm::length(v);
    return length > kMinLength ? v / length : Vector3(0.0f);
}

float Angle(const Vector3& from, const Vector3& to) {
    // atan2 of sine and cosine stays precise near 0 and 180, where acos of the dot does not.
    return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float angle = Angle(from, to);
    // Only a negative dot flips the sign, so a cross product perpendicular to axis, or a zero one,
    // keeps the angle positive.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    float normalSqr = SqrMagnitude(planeNormal);
    if (normalSqr < kMinLength * kMinLength) return v;
    // Dividing by the squared length lets the normal have any length: v (1, 2, 3) with normal (0,
    // 2, 0) gives 4 / 4 = 1 and leaves (1, 0, 3).
    return v - planeNormal * (glm::dot(v, planeNormal) / normalSqr);
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float normalSqr = SqrMagnitude(onNormal);
    if (normalSqr < kMinLength * kMinLength) return Vector3(0.0f);
    return onNormal * (glm::dot(v, onNormal) / normalSqr);
}

Vector3 Reflect(const Vector3& direction, const Vector3& normal) { return glm::reflect(direction, normal); }

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    // A zero vector always returns here, so normalize never sees it.
    if (SqrMagnitude(v) <= maxLength * maxLength) return v;
    return glm::normalize(v) * maxLength;
}

Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }

float MaxScale(const Matrix4& m) {
    // The first three columns are the images of the unit axes; the translation column is not read.
    return std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) closely: x = 1 gives 1 / 2.715 = 0.368.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    Vector3 goal = current - change;
    Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 result = goal + (change + temp) * decay;
    // A positive dot means the result lies beyond target, so it stops there and drops the velocity
    // that would carry it on.
    if (glm::dot(target - current, result - target) > 0.0f) {
        velocity = Vector3(0.0f);
        return target;
    }
    return result;
}

}  // namespace engine
