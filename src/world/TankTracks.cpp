/*
 * Measures the hull's real movement each frame and derives wheel roll, link travel and dust from
 * it, so the running gear matches the ground covered however the hull was moved.
 */
#include "world/TankTracks.h"

#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"

#include <glm/glm.hpp>

#include <cmath>

namespace tf {

namespace {

constexpr float kDegrees = 57.29578f;
// Slower than this the hull counts as standing (physics jitter).
constexpr float kStill = 0.2f;

}  // namespace

// Without this the first frame would count the way from the origin as travel.
void TankTracks::Start() { last_ = transform().position(); }

void TankTracks::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    if (dt <= 0) return;
    const engine::Vector3 now = transform().position();
    // Signed: negative in reverse, which also turns the wheels and links backward.
    speed_ = glm::dot(now - last_, transform().forward()) / dt;
    last_ = now;
    const float travel = speed_ * dt;
    if (wheelRadius > 0)
        for (const auto& wheel : wheels)
            if (engine::Transform* w = wheel.Get())
                w->SetLocalRotation(engine::AngleAxis(travel / wheelRadius * kDegrees, engine::kRight) *
                                    w->localRotation());
    const float half = trackLength * 0.5f;
    for (const auto& link : links) {
        engine::Transform* l = link.Get();
        if (!l) continue;
        engine::Vector3 p = l->localPosition();
        p.z += p.y > linkSplit ? travel : -travel;
        // Shifted by half to wrap from zero: with length 6, 3.2 becomes 6.2, then 0.2, and ends at
        // -2.8.
        p.z = std::fmod(p.z + half, trackLength);
        // fmod keeps the sign of its input, so backward travel needs this lift.
        if (p.z < 0) p.z += trackLength;
        p.z -= half;
        l->SetLocalPosition(p);
    }
    const float rate = std::abs(speed_) > kStill ? std::abs(speed_) * dustPerUnit : 0.0f;
    for (const auto& puff : dust)
        if (engine::ParticleSystem* ps = puff.Get()) ps->rateOverTime = rate;
}

}  // namespace tf
