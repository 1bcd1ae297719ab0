#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"

namespace engine {

Vector3 Light::direction() const { return transform().forward(); }

Light* Light::Sun(const World& world) {
    if (RenderSettings* settings = RenderSettings::Current(world); settings && settings->sun)
        if (Light* sun = settings->sun.Get(); sun->isActiveAndEnabled()) return sun;
    Light* best = nullptr;
    for (Light* l : RenderList<Light>::In(world))
        if (!best || l->intensity > best->intensity) best = l;
    return best;
}

}  // namespace engine
