#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Colors.h"
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kGravity = 9.81f;

// Each system draws from its own stream so that effects never shift the game's random
// sequence; streams differ per system and repeat from run to run. A system takes its seed as
// it wakes, so that copies made ahead and not yet used (a pool's, a reserve's) leave the
// streams of the others as they were.
std::uint64_t NextSeed() {
    static std::uint64_t counter = 0;
    return 0x9E3779B97F4A7C15ull * ++counter;
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void ParticleSystem::Awake() { random_.InitState(NextSeed()); }

void ParticleSystem::OnEnable() {
    Listed<ParticleSystem>::OnEnable();
    ReserveParticles();
    if (playOnAwake) {
        Clear();
        playing_ = false;
        Play();
    }
}

void ParticleSystem::Copied() { ReserveParticles(); }

// Room for a cycle's particles at once, so that a pooled effect shown again allocates nothing.
void ParticleSystem::ReserveParticles() { particles_.reserve(static_cast<std::size_t>(PeakCount())); }

int ParticleSystem::PeakCount() const {
    long long count = static_cast<long long>(std::ceil(std::max(0.0f, rateOverTime) * std::max(0.0f, startLifetime.y)));
    for (const auto& burst : bursts) count += std::max(0, burst.count);
    return static_cast<int>(std::clamp(count, 0LL, static_cast<long long>(std::max(0, maxParticles))));
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSpace::Local ? transform().TransformPoint(p.position) : p.position;
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Vector3 position(0), direction(0, 0, 1);
    switch (shape) {
        case ParticleShape::Point: break;
        case ParticleShape::Sphere: {
            direction = random_.OnUnitSphere();
            position = direction * shapeRadius * random_.Value();
            break;
        }
        case ParticleShape::Cone: {
            const Vector2 disc = random_.InsideUnitCircle();
            position = Vector3(disc * shapeRadius, 0);
            // Outer particles lean out by up to the cone angle.
            const float spread = std::tan(glm::radians(std::clamp(coneAngle, 0.0f, 89.0f)));
            direction = glm::normalize(Vector3(disc * spread, 1));
            break;
        }
    }
    Particle p;
    p.lifetime = std::max(1e-3f, random_.Range(startLifetime.x, startLifetime.y));
    p.startSize = p.size = random_.Range(startSize.x, startSize.y);
    p.rotation = random_.Range(startRotation.x, startRotation.y);
    p.angularVelocity = random_.Range(angularVelocity.x, angularVelocity.y);
    p.startColor = p.color = startColor;
    const float speed = random_.Range(startSpeed.x, startSpeed.y);
    if (simulationSpace == ParticleSpace::Local) {
        p.position = position;
        p.velocity = direction * speed;
    } else {
        const Transform& t = transform();
        p.position = t.TransformPoint(position);
        p.velocity = t.TransformDirection(direction) * speed;
    }
    Age(p, 0);
    particles_.push_back(p);
}

void ParticleSystem::Age(Particle& p, float dt) const {
    p.age += dt;
    Vector3 gravity(0, -kGravity * gravityModifier, 0);
    if (simulationSpace == ParticleSpace::Local) gravity = transform().InverseTransformDirection(gravity);
    p.velocity += gravity * dt;
    p.velocity *= std::max(0.0f, 1 - drag * dt);
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    p.size = p.startSize * (sizeOverLifetime.keys.empty() ? 1.0f : sizeOverLifetime.Evaluate(life));
    p.color = Multiply(p.startColor, colorOverLifetime.Evaluate(life));
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) return;
    for (auto& p : particles_) Age(p, dt);
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_ || dt == 0) return;

    const float cycle = std::max(duration, 1e-3f);
    float from = std::max(0.0f, time_ - startDelay);
    time_ += dt;
    const float to = time_ - startDelay;
    // Walk the emission interval cycle by cycle; bursts fire once when their moment is
    // crossed, the rate emits whole particles and carries the fraction over.
    // Lower quality thins the effects out; a burst keeps at least one particle.
    const float density = QualitySettings::current().effectsDensity;
    auto index = static_cast<long long>(std::floor(from / cycle));
    while (from < to) {
        const float cycleStart = static_cast<float>(index) * cycle;
        const float a = std::clamp(from - cycleStart, 0.0f, cycle);
        const float b = std::min(to - cycleStart, cycle);
        for (const auto& burst : bursts)
            if (burst.time >= a && burst.time < b)
                Emit(burst.count > 0 ? std::max(1, static_cast<int>(std::lround(burst.count * density))) : 0);
        emitDebt_ += rateOverTime * density * std::max(0.0f, b - a);
        // A hair of tolerance keeps float sums such as 0.5 + 0.5 from losing a particle.
        const int whole = static_cast<int>(emitDebt_ + 1e-4f);
        emitDebt_ = std::max(0.0f, emitDebt_ - static_cast<float>(whole));
        Emit(whole);
        if (b < cycle) break;
        if (!looping) {
            playing_ = false;
            break;
        }
        from = static_cast<float>(++index) * cycle;
    }
}

}  // namespace engine
