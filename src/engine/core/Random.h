#pragma once

// The engine's random numbers: one seedable stream per source, the same seed giving the same
// draws on every platform (the generator is std::mt19937_64 and the mappings below are our own).
//
// Range(int a, int b): the first bound is included and the second excluded, whichever is larger.
//   a < b gives [a, b), a > b gives (b, a], a == b gives a.
// Range(float a, float b): both bounds included, in either order; Range(x, x) == x.
#include "engine/math/Types.h"

#include <cstdint>
#include <random>

namespace engine {

// Maps a raw 64-bit draw onto [0, 1] with both ends reachable: its top 24 bits over 2^24 - 1,
// which a float holds exactly.
float UnitFromBits(std::uint64_t bits);

class RandomSource {
public:
    static constexpr std::uint64_t kDefaultSeed = 5489;

    explicit RandomSource(std::uint64_t seed = kDefaultSeed);

    // Restarts the stream: the draws that follow are those of a new source with this seed.
    void InitState(std::uint64_t seed);

    int Range(int a, int b);
    float Range(float a, float b);
    float Value();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Vector2 InsideUnitCircle();
    // Uniform over all rotations.
    Quaternion RotationUniform();

private:
    // Uniform in [0, bound), without modulo bias; bound > 0.
    std::uint64_t Below(std::uint64_t bound);

    std::mt19937_64 engine_;
};

// The game's shared source. Every random draw of the game goes through it, so seeding it once
// makes a whole run reproducible. It starts from RandomSource::kDefaultSeed.
class Random {
public:
    // For code that takes a RandomSource& and should draw from the shared stream.
    static RandomSource& Shared();

    static void InitState(std::uint64_t seed) { Shared().InitState(seed); }
    static int Range(int a, int b) { return Shared().Range(a, b); }
    static float Range(float a, float b) { return Shared().Range(a, b); }
    static float Value() { return Shared().Value(); }
    static Vector3 InsideUnitSphere() { return Shared().InsideUnitSphere(); }
    static Vector3 OnUnitSphere() { return Shared().OnUnitSphere(); }
    static Vector2 InsideUnitCircle() { return Shared().InsideUnitCircle(); }
    static Quaternion RotationUniform() { return Shared().RotationUniform(); }
};

}  // namespace engine
