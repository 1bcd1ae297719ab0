#include "engine/math/Rotation.h"

#include "engine/math/Mathf.h"
#include "engine/math/Vectors.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Cosine of x below which ToEuler treats the rotation as gimbal locked. The matrix is built in
// double precision, so y and z stay apart until very close to the pole.
constexpr double kGimbalCos = 1e-7;

float WrapDegrees(double radians) { return Repeat(static_cast<float>(radians) * Rad2Deg, 360.0f); }

}  // namespace

Quaternion Euler(float x, float y, float z) {
    return AngleAxis(y, kUp) * AngleAxis(x, kRight) * AngleAxis(z, kForward);
}

Quaternion Euler(const Vector3& angles) { return Euler(angles.x, angles.y, angles.z); }

Vector3 ToEuler(const Quaternion& q) {
    // For R = Ry(y) Rx(x) Rz(z): row 1 is (cos x sin z, cos x cos z, -sin x) and column 2 is
    // (sin y cos x, -sin x, cos y cos x). glm matrices index [column][row].
    glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(q)));
    double cosX = std::hypot(m[0][1], m[1][1]);
    double x = std::atan2(-m[2][1], cosX);
    if (cosX > kGimbalCos) {
        double y = std::atan2(m[2][0], m[2][2]);
        double z = std::atan2(m[0][1], m[1][1]);
        return {WrapDegrees(x), WrapDegrees(y), WrapDegrees(z)};
    }
    // Row 0 is then (cos(y -/+ z), sin(y -/+ z), 0) for x = +/-90; with z = 0 it gives y.
    double y = m[2][1] < 0.0 ? std::atan2(m[1][0], m[0][0]) : std::atan2(-m[1][0], m[0][0]);
    return {WrapDegrees(x), WrapDegrees(y), 0.0f};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 unit = Normalized(axis);
    if (unit == Vector3(0.0f)) return IdentityRotation();
    return glm::angleAxis(degrees * Deg2Rad, unit);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 direction = Normalized(forward);
    if (direction == Vector3(0.0f)) return IdentityRotation();
    if (Normalized(glm::cross(up, direction)) == Vector3(0.0f)) return FromToRotation(kForward, direction);
    return glm::normalize(glm::quatLookAtLH(direction, glm::normalize(up)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Normalized(from);
    Vector3 b = Normalized(to);
    if (a == Vector3(0.0f) || b == Vector3(0.0f)) return IdentityRotation();
    return glm::normalize(glm::rotation(a, b));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // glm falls back to an unnormalised blend for nearly equal rotations.
    return glm::normalize(glm::slerp(a, b, t));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    float f = Clamp01(t);
    Quaternion closer = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - f) + closer * f);
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // Half-angle by atan2 of the relative rotation: precise for tiny angles too.
    Quaternion relative = glm::inverse(a) * b;
    float sinHalf = glm::length(Vector3(relative.x, relative.y, relative.z));
    return 2.0f * std::atan2(sinHalf, std::abs(relative.w)) * Rad2Deg;
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }

Vector3 Forward(const Quaternion& q) { return q * kForward; }

Vector3 Up(const Quaternion& q) { return q * kUp; }

Vector3 Right(const Quaternion& q) { return q * kRight; }

}  // namespace engine
