#pragma once

// A directional light: it shines along its object's forward axis. The scene's sun is the
// render settings' sun when set, else the brightest enabled light.

#include "engine/core/Fields.h"
#include "engine/render/RenderList.h"

namespace engine {

class Light final : public Listed<Light> {
public:
    Color color{1, 0.96f, 0.88f, 1};
    float intensity = 1;

    // The direction the light travels.
    Vector3 direction() const;

    static Light* Sun(const World& world);

    static constexpr auto fields = authored(field("color", &Light::color), field("intensity", &Light::intensity));
};

}  // namespace engine
