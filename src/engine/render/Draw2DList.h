#pragma once

// What Draw2D collected during a frame: vertices and runs of them that share a texture and
// a clip rectangle, in submission order. The renderer owns one and draws it after the
// cameras.

#include "engine/render/Draw2D.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

struct Draw2DBatch {
    std::shared_ptr<Texture> texture;  // none: plain colour
    std::optional<Rect> clip;
    std::size_t first = 0;
    std::size_t count = 0;
};

class Draw2DList {
public:
    void Add(std::span<const Vertex2D> vertices, const std::shared_ptr<Texture>& texture);
    void PushClip(const Rect& rect);
    void PopClip();
    void Clear();

    const std::vector<Vertex2D>& vertices() const { return vertices_; }
    const std::vector<Draw2DBatch>& batches() const { return batches_; }

    Vector2 screenSize{0, 0};

    // The list Draw2D writes to; none when headless.
    static Draw2DList* Target();
    static void SetTarget(Draw2DList* list);

private:
    std::vector<Vertex2D> vertices_;
    std::vector<Draw2DBatch> batches_;
    std::vector<Rect> clips_;
};

}  // namespace engine
