#pragma once

// Billboard particles (smoke, muzzle flash, explosions): emission over time and in bursts,
// lifetime, speed, size and colour over life. The simulation runs in Update on game time,
// with or without a renderer, so effects keep their timing headless.

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/math/Curve.h"
#include "engine/render/CurveCodecs.h"
#include "engine/render/NamedEnum.h"
#include "engine/render/RenderList.h"
#include "engine/render/Texture.h"

#include <vector>

namespace engine {

// Where new particles start and which way they fly (in the object's space):
// Point: from the centre along +Z; Sphere: from inside shapeRadius outwards;
// Cone: from a disc of shapeRadius across +Z, within coneAngle of +Z.
enum class ParticleShape { Point, Sphere, Cone };
// Alpha: blended over the scene (smoke); Additive: adds light (flashes, fire).
enum class ParticleBlend { Alpha, Additive };
// World: particles stay where they were emitted; Local: they move with the object.
enum class ParticleSpace { World, Local };

inline constexpr std::array<std::pair<ParticleShape, std::string_view>, 3> kParticleShapeNames{
    {{ParticleShape::Point, "Point"}, {ParticleShape::Sphere, "Sphere"}, {ParticleShape::Cone, "Cone"}}};
inline constexpr std::array<std::pair<ParticleBlend, std::string_view>, 2> kParticleBlendNames{
    {{ParticleBlend::Alpha, "Alpha"}, {ParticleBlend::Additive, "Additive"}}};
inline constexpr std::array<std::pair<ParticleSpace, std::string_view>, 2> kParticleSpaceNames{
    {{ParticleSpace::World, "World"}, {ParticleSpace::Local, "Local"}}};
template <>
struct FieldCodec<ParticleShape> : NamedEnumCodec<ParticleShape, kParticleShapeNames> {};
template <>
struct FieldCodec<ParticleBlend> : NamedEnumCodec<ParticleBlend, kParticleBlendNames> {};
template <>
struct FieldCodec<ParticleSpace> : NamedEnumCodec<ParticleSpace, kParticleSpaceNames> {};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;
    static constexpr auto fields = authored(field("time", &ParticleBurst::time), field("count", &ParticleBurst::count));
};

struct Particle {
    Vector3 position{0, 0, 0};  // in the simulation space
    Vector3 velocity{0, 0, 0};
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float size = 1;
    float rotation = 0;  // degrees about the view axis
    float angularVelocity = 0;
    Color startColor;
    Color color;
};

class ParticleSystem final : public Listed<ParticleSystem> {
public:
    float duration = 5;  // length of one emission cycle
    bool looping = true;
    bool playOnAwake = true;  // plays each time the object becomes active
    float startDelay = 0;
    // Ranges [min, max] drawn per particle.
    Vector2 startLifetime{1, 1};
    Vector2 startSpeed{1, 1};
    Vector2 startSize{1, 1};
    Vector2 startRotation{0, 0};
    Vector2 angularVelocity{0, 0};
    Color startColor{1, 1, 1, 1};
    float gravityModifier = 0;  // times 9.81 units/s² downwards
    float drag = 0;             // share of the speed lost per second
    float rateOverTime = 10;    // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.1f;
    float coneAngle = 25;
    // Multipliers over the particle's life (0 at birth, 1 at death); empty means 1 / white.
    AnimationCurve sizeOverLifetime;
    Gradient colorOverLifetime;
    int maxParticles = 1000;
    ParticleSpace simulationSpace = ParticleSpace::World;
    ParticleBlend blend = ParticleBlend::Alpha;
    std::shared_ptr<Texture> texture;  // none: a soft round puff

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // A copy readies the storage of its particles at once.
    void Copied();

    // Starts a new cycle of emission (from the start delay); no effect while playing.
    void Play();
    // Stops emitting; live particles finish their lives, unless clear is set.
    void Stop(bool clear = false);
    // Emits count particles at once, playing or not.
    void Emit(int count);
    void Clear();
    // Advances the simulation by dt seconds.
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    // Playing or with live particles.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    // A particle's position in the world.
    Vector3 WorldPosition(const Particle& p) const;

    static constexpr auto fields = authored(
        field("duration", &ParticleSystem::duration), field("looping", &ParticleSystem::looping),
        field("playOnAwake", &ParticleSystem::playOnAwake), field("startDelay", &ParticleSystem::startDelay),
        field("startLifetime", &ParticleSystem::startLifetime), field("startSpeed", &ParticleSystem::startSpeed),
        field("startSize", &ParticleSystem::startSize), field("startRotation", &ParticleSystem::startRotation),
        field("angularVelocity", &ParticleSystem::angularVelocity), field("startColor", &ParticleSystem::startColor),
        field("gravityModifier", &ParticleSystem::gravityModifier), field("drag", &ParticleSystem::drag),
        field("rateOverTime", &ParticleSystem::rateOverTime), field("bursts", &ParticleSystem::bursts),
        field("shape", &ParticleSystem::shape), field("shapeRadius", &ParticleSystem::shapeRadius),
        field("coneAngle", &ParticleSystem::coneAngle), field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime),
        field("colorOverLifetime", &ParticleSystem::colorOverLifetime),
        field("maxParticles", &ParticleSystem::maxParticles),
        field("simulationSpace", &ParticleSystem::simulationSpace), field("blend", &ParticleSystem::blend),
        field("texture", &ParticleSystem::texture));

private:
    void EmitOne();
    void Age(Particle& p, float dt) const;
    // The most particles one cycle of emission keeps alive at once, within maxParticles.
    int PeakCount() const;
    void ReserveParticles();

    std::vector<Particle> particles_;
    RandomSource random_;
    bool playing_ = false;
    float time_ = 0;  // from Play, start delay included
    float emitDebt_ = 0;
    std::size_t nextBurst_ = 0;
};

}  // namespace engine
