#pragma once

// Where the 3D view is drawn when it is not drawn straight into the window: a framebuffer of
// its own at a share of the window's size (render scale) and with several samples per pixel
// (anti-aliasing), resolved and scaled up into the window before the 2D layer goes on top.
// Needs a current GL context; keeps its buffers until the size or the samples change.

#include "engine/math/Types.h"

namespace engine {

class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Binds a framebuffer of `size` pixels and `samples` per pixel for drawing; false (and the
    // window's framebuffer stays bound) when the driver refuses one.
    bool Begin(Vector2 size, int samples);
    // Copies the drawing into the window's framebuffer (or the one given), filling
    // `windowSize`, and binds it.
    void Present(Vector2 windowSize, unsigned framebuffer = 0);

private:
    void Release();

    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    // The single-sample copy a multisampled drawing is resolved into before it is scaled.
    unsigned resolveFbo_ = 0, resolveColor_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
};

}  // namespace engine
