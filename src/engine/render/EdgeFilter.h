#pragma once

// Smooths the edges of a finished picture as it is drawn into the bound framebuffer: one pass
// over the whole target, a fixed handful of look-ups a pixel. The anti-aliasing whose cost a
// software rasteriser can carry, where several samples a pixel would multiply the scene's.
// Needs a current GL context.

#include "engine/render/GlProgram.h"

namespace engine {

class EdgeFilter {
public:
    EdgeFilter() = default;
    ~EdgeFilter();
    EdgeFilter(const EdgeFilter&) = delete;
    EdgeFilter& operator=(const EdgeFilter&) = delete;

    // False with the reason in the log.
    bool Build(bool gles);
    bool valid() const { return scaled_.valid() && pixelForPixel_.valid(); }
    // Draws the colour texture `picture` of `pictureSize` pixels over the whole viewport of
    // `viewportSize` pixels.
    void Draw(unsigned picture, Vector2 pictureSize, Vector2 viewportSize);

private:
    // A picture drawn at its own size reads its pixels as they are; a scaled one between them.
    GlProgram scaled_, pixelForPixel_;
    unsigned vao_ = 0;
};

}  // namespace engine
