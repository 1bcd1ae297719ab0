#pragma once

// A bullet tracer: a glowing quad stretched along the object's forward axis, its head at the
// object and its tail `length` units behind, turned about that axis to face the camera.

#include "engine/core/Fields.h"
#include "engine/render/RenderList.h"
#include "engine/render/Texture.h"

namespace engine {

class TracerRenderer final : public Listed<TracerRenderer> {
public:
    float length = 3;
    float width = 0.06f;
    Color color{1, 0.85f, 0.5f, 1};
    std::shared_ptr<Texture> texture;  // none: a streak bright at the head, fading to the tail

    Vector3 head() const;
    Vector3 tail() const;

    static constexpr auto fields =
        authored(field("length", &TracerRenderer::length), field("width", &TracerRenderer::width),
                 field("color", &TracerRenderer::color), field("texture", &TracerRenderer::texture));
};

// The four corners of a quad from a to b, `width` wide, turned about its axis to face the eye:
// a's two corners first, then b's.
std::array<Vector3, 4> LineQuad(const Vector3& a, const Vector3& b, float width, const Vector3& eye);

}  // namespace engine
