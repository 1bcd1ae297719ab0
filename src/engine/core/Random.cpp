#include "engine/core/Random.h"

#include "engine/math/Mathf.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr std::uint64_t kUnitSteps = (std::uint64_t{1} << 24) - 1;

}  // namespace

float UnitFromBits(std::uint64_t bits) { return static_cast<float>(bits >> 40) / static_cast<float>(kUnitSteps); }

RandomSource::RandomSource(std::uint64_t seed) : engine_(seed) {}

void RandomSource::InitState(std::uint64_t seed) { engine_.seed(seed); }

std::uint64_t RandomSource::Below(std::uint64_t bound) {
    // Rejects the few lowest draws that would make some remainders more likely than others.
    std::uint64_t threshold = (0 - bound) % bound;
    std::uint64_t draw = engine_();
    while (draw < threshold) draw = engine_();
    return draw % bound;
}

int RandomSource::Range(int a, int b) {
    if (a == b) return a;
    // 64-bit span: Range(INT_MIN, INT_MAX) does not overflow.
    std::int64_t span = static_cast<std::int64_t>(b) - a;
    auto step = static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(span < 0 ? -span : span)));
    return static_cast<int>(span < 0 ? a - step : a + step);
}

float RandomSource::Range(float a, float b) { return Lerp(a, b, Value()); }

float RandomSource::Value() { return UnitFromBits(engine_()); }

Vector3 RandomSource::InsideUnitSphere() {
    // Rejection from the cube keeps the density uniform; about half of the tries succeed.
    // Draws are taken one statement at a time: argument order would vary between compilers.
    while (true) {
        Vector3 p;
        p.x = Range(-1.0f, 1.0f);
        p.y = Range(-1.0f, 1.0f);
        p.z = Range(-1.0f, 1.0f);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 RandomSource::OnUnitSphere() {
    // Uniform height and longitude cover the sphere evenly (Archimedes' hat-box).
    float z = Range(-1.0f, 1.0f);
    float longitude = Range(0.0f, kTwoPi);
    float radius = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {radius * std::cos(longitude), radius * std::sin(longitude), z};
}

Vector2 RandomSource::InsideUnitCircle() {
    while (true) {
        Vector2 p;
        p.x = Range(-1.0f, 1.0f);
        p.y = Range(-1.0f, 1.0f);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Quaternion RandomSource::RotationUniform() {
    // Shoemake's method: three uniform numbers give a uniformly distributed unit quaternion.
    float u1 = Value();
    float a = Range(0.0f, kTwoPi);
    float b = Range(0.0f, kTwoPi);
    float s1 = std::sqrt(1.0f - u1);
    float s2 = std::sqrt(u1);
    return glm::normalize(Quaternion(s2 * std::cos(b), s1 * std::sin(a), s1 * std::cos(a), s2 * std::sin(b)));
}

RandomSource& Random::Shared() {
    static RandomSource source;
    return source;
}

}  // namespace engine
