/*
 * Reads the current world's clock anew on each call, so the values follow a change of world. Only
 * deltaTime and time switch to the fixed-step values during a fixed step; the others read the same
 * field at any moment.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

float Time::deltaTime() {
    const Clock& c = World::Current().clock();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() { return World::Current().clock().unscaledDeltaTime; }
float Time::time() {
    const Clock& c = World::Current().clock();
    return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
double Time::timeAsDouble() { return World::Current().clock().time; }
float Time::unscaledTime() { return static_cast<float>(World::Current().clock().unscaledTime); }
float Time::timeScale() { return World::Current().clock().timeScale; }
// A negative scale becomes 0, so game time can stand still but not run backwards.
void Time::SetTimeScale(float scale) { World::Current().clock().timeScale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return World::Current().clock().fixedDeltaTime; }
std::uint64_t Time::frameCount() { return World::Current().clock().frameCount; }

}  // namespace engine
