/*
 * Works out how bright a light is now and picks the lights that count: one sun, and the few point
 * lights nearest to a position. Flash fading rests on the time stamped in OnEnable, and
 * NearestPoints uses the faded intensity, so a burnt-out flash takes up no slot.
 */
#include "engine/render/Light.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <array>

namespace engine {

void Light::OnEnable() {
    Listed<Light>::OnEnable();
    enabledAt_ = Time::timeAsDouble();
}

Vector3 Light::direction() const { return transform().forward(); }

float Light::currentIntensity() const {
    if (flash <= 0) return intensity;
    // With intensity 3 and flash 0.2, an age of 0.05 gives 3 * 0.75 = 2.25; from 0.2 on the result
    // stays 0.
    const auto age = static_cast<float>(Time::timeAsDouble() - enabledAt_);
    return intensity * std::clamp(1 - age / flash, 0.0f, 1.0f);
}

Light* Light::Sun(const World& world) {
    // A chosen sun that is disabled is passed over, and the search below takes its place.
    if (RenderSettings* settings = RenderSettings::Current(world); settings && settings->sun)
        if (Light* sun = settings->sun.Get(); sun->isActiveAndEnabled()) return sun;
    Light* best = nullptr;
    // Only a strictly brighter light replaces the best, so of equals the first listed wins. Null
    // when there is none.
    for (Light* l : RenderList<Light>::In(world))
        if (l->kind == LightKind::Directional && (!best || l->intensity > best->intensity)) best = l;
    return best;
}

int Light::NearestPoints(const World& world, const Vector3& eye, std::span<const Light*> out) {
    // A short insertion into a fixed list: a frame has only a handful of lights.
    std::array<float, kMaxPointLights> distances{};
    const int room = std::min(static_cast<int>(out.size()), kMaxPointLights);
    int count = 0;
    RenderList<Light>::ForEach([&](const Light* l) {
        if (l->kind != LightKind::Point || &l->world() != &world || l->currentIntensity() <= 0 || l->range <= 0) return;
        const Vector3 d = l->transform().position() - eye;
        // Squared distances sort the same way and spare the square root.
        const float distance = glm::dot(d, d);
        // With squared distances 1 and 9 held and room for more, a light at 4 starts in slot 2,
        // moves the 9 there and lands in slot 1. When full, the farthest entry is overwritten.
        if (room == 0 || (count == room && distance >= distances[static_cast<std::size_t>(count - 1)])) return;
        // A new slot, or the farthest one's; then toward the front past every farther light.
        auto at = static_cast<std::size_t>(count < room ? count++ : room - 1);
        for (; at > 0 && distances[at - 1] > distance; --at) {
            out[at] = out[at - 1];
            distances[at] = distances[at - 1];
        }
        out[at] = l;
        distances[at] = distance;
    });
    return count;
}

}  // namespace engine
