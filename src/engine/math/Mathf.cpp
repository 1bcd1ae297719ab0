/*
 * Interpolates, wraps and smooths scalars and angles without keeping state between calls. The
 * angle functions get the shortest way round from DeltaAngle, which rests on Repeat, and
 * SmoothDamp leaves its velocity with the caller.
 */
#include "engine/math/Mathf.h"

#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Lerp(float a, float b, float t) { return std::lerp(a, b, Clamp01(t)); }

float LerpUnclamped(float a, float b, float t) { return std::lerp(a, b, t); }

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
    // floor rounds down, so a negative t wraps upward: -30 with length 360 gives 330.
    float wrapped = t - std::floor(t / length) * length;
    // Rounding can land a tiny negative t exactly on length.
    return wrapped >= length ? 0.0f : Clamp(wrapped, 0.0f, length);
}

float PingPong(float t, float length) {
    float wrapped = Repeat(t, length * 2.0f);
    // With length 3, t = 4 stays 4 within the doubled range and gives 3 - 1 = 2.
    return length - std::abs(wrapped - length);
}

float DeltaAngle(float current, float target) {
    // From 10 to 350 the wrapped 340 becomes -20; exactly 180 stays positive.
    float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // The goal may lie outside 0..360: from 350 to 10 with maxDelta 5, it is 370 and the result
    // 355.
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Polynomial fit of exp(-x), accurate enough for the spring and cheap.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Caps the distance the spring sees, and so its speed: with maxSpeed 10 and smoothTime 0.5, a
    // target 20 away counts as 5 away.
    float maxChange = maxSpeed * smoothTime;
    float change = Clamp(current - target, -maxChange, maxChange);
    float goal = target;
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Holds when the step has carried result past goal as seen from current; landing on goal and
    // clearing velocity prevents an overshoot.
    if ((goal - current > 0.0f) == (result > goal)) {
        velocity = 0.0f;
        return goal;
    }
    return result;
}

bool Approximately(float a, float b) {
    float tolerance =
        std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8.0f * std::numeric_limits<float>::epsilon());
    return std::abs(b - a) < tolerance;
}

float Ease(float current, float target, float rate, float deltaTime) { return Lerp(current, target, rate * deltaTime); }

Vector3 Ease(const Vector3& current, const Vector3& target, float rate, float deltaTime) {
    return Lerp(current, target, rate * deltaTime);
}

Quaternion Ease(const Quaternion& current, const Quaternion& target, float rate, float deltaTime) {
    return Slerp(current, target, rate * deltaTime);
}

}  // namespace engine
