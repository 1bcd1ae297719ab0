#pragma once

// Where the 3D view is drawn when it is not drawn straight into the window: a framebuffer of
// its own, at a share of the window's size (render scale), put into the window before the 2D
// layer goes on top: scaled, or through the edge filter (anti-aliasing). Needs a current GL
// context; keeps its buffers until the size changes.

#include "engine/math/Types.h"

namespace engine {

class EdgeFilter;

class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Binds a framebuffer of `size` pixels for drawing; false (and the window's framebuffer
    // stays bound) when the driver refuses one.
    bool Begin(Vector2 size);
    // Puts the drawing into the window's framebuffer (or the one given), filling `windowSize`,
    // through the edge filter when one is given, and binds it.
    void Present(Vector2 windowSize, unsigned framebuffer = 0, EdgeFilter* filter = nullptr);

private:
    void Release();

    // The colour is a texture, which the edge filter reads.
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
