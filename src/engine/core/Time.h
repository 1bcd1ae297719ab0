#pragma once

#include <cstdint>

namespace engine {

// The clock of one world. Frame time is real frame time times the time scale; physics
// steps are fixed and do not run at time scale 0.
struct Clock {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;  // game time: advances only with the time scale
    double unscaledTime = 0;
    double fixedTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long frame runs at most this much game time
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

// The current world's clock, as game code reads it.
class Time {
public:
    static float deltaTime();  // the fixed step inside FixedUpdate
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static std::uint64_t frameCount();
};

}  // namespace engine
