#pragma once

// Scalar helpers of the engine, and the per-frame easing the game uses everywhere.
// Angles are degrees; every interpolation clamps its factor to 0..1 unless named Unclamped.
#include "engine/math/Types.h"

#include <limits>
#include <numbers>
#include <type_traits>

namespace engine {

inline constexpr float Deg2Rad = std::numbers::pi_v<float> / 180.0f;
inline constexpr float Rad2Deg = 180.0f / std::numbers::pi_v<float>;

// Deduces the type from the value alone, so Clamp(x, 0, 1) works for a float x.
// Checks min first: with min > max the result is min below it and max above it.
template <typename T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

// Exact at both ends: Lerp(a, b, 0) == a and Lerp(a, b, 1) == b.
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
// Where value lies between a and b, clamped to 0..1; 0 when a == b.
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);

// t wrapped into [0, length).
float Repeat(float t, float length);
// t bouncing between 0 and length.
float PingPong(float t, float length);

// Shortest signed difference from current to target, in (-180, 180].
float DeltaAngle(float current, float target);
// Lerp along the shortest way round; the result is not wrapped into 0..360.
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);

// Critically damped spring toward target that takes about smoothTime to arrive and never
// overshoots; velocity carries the state between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());

// Equal within a relative tolerance of 1e-6, or a few float epsilons near zero.
bool Approximately(float a, float b);
// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

// One frame of easing toward target: interpolation by rate × deltaTime clamped to 0..1.
float Ease(float current, float target, float rate, float deltaTime);
Vector3 Ease(const Vector3& current, const Vector3& target, float rate, float deltaTime);
Quaternion Ease(const Quaternion& current, const Quaternion& target, float rate, float deltaTime);

}  // namespace engine
