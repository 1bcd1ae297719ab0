#pragma once

// A mark on a surface (bullet holes, scorch): a textured quad lying in the object's XZ plane,
// facing the object's up axis, lifted a little off the surface it was placed on.

#include "engine/core/Fields.h"
#include "engine/render/RenderList.h"
#include "engine/render/Texture.h"

namespace engine {

class Decal final : public Listed<Decal> {
public:
    Vector2 size{0.15f, 0.15f};
    Color color{0.1f, 0.1f, 0.1f, 0.9f};
    float offset = 0.01f;
    std::shared_ptr<Texture> texture;  // none: a round hole with a soft rim

    // The corners in the world, counter-clockwise seen from above the surface.
    std::array<Vector3, 4> Corners() const;

    static constexpr auto fields = authored(field("size", &Decal::size), field("color", &Decal::color),
                                            field("offset", &Decal::offset), field("texture", &Decal::texture));
};

}  // namespace engine
