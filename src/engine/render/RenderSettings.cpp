/*
 * Picks a world's current lighting environment from the enabled ones, gives it a procedural sky
 * when it has none, and works out how much colour its fog leaves.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Light.h"

#include <algorithm>
#include <cmath>

namespace engine {

void RenderSettings::Awake() {
    if (!skybox) skybox = Material::MakeProceduralSky();
}

float RenderSettings::FogFactor(float distance) const {
    if (!fog) return 1;
    switch (fogMode) {
        case FogMode::Linear: {
            const float span = fogEndDistance - fogStartDistance;
            // With no span to divide by, the fog becomes a wall at the end distance.
            if (span <= 0) return distance < fogEndDistance ? 1.0f : 0.0f;
            // With fog from 0 to 300, a surface at 75 keeps (300 - 75) / 300 = 0.75.
            return std::clamp((fogEndDistance - distance) / span, 0.0f, 1.0f);
        }
        case FogMode::Exponential: return std::clamp(std::exp(-fogDensity * distance), 0.0f, 1.0f);
        case FogMode::ExponentialSquared: {
            const float d = fogDensity * distance;
            return std::clamp(std::exp(-d * d), 0.0f, 1.0f);
        }
    }
    return 1;
}

RenderSettings* RenderSettings::Current(const World& world) {
    const auto all = RenderList<RenderSettings>::In(world);
    return all.empty() ? nullptr : all.back();
}

RenderSettings* RenderSettings::Current() { return World::HasCurrent() ? Current(World::Current()) : nullptr; }

}  // namespace engine
