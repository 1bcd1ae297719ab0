#pragma once

// A framebuffer of its own for drawing a picture away from any window (the menus' pictures
// of weapons and maps): colour with alpha and depth, read back as a picture once drawn.
// Needs a current GL context; keeps its buffers until the size changes.

#include "engine/io/Picture.h"

#include <optional>

namespace engine {

class PictureTarget {
public:
    PictureTarget() = default;
    ~PictureTarget();
    PictureTarget(const PictureTarget&) = delete;
    PictureTarget& operator=(const PictureTarget&) = delete;

    // Binds a framebuffer of width x height pixels for drawing; false (nothing bound) when the
    // driver refuses one.
    bool Begin(int width, int height);
    unsigned framebuffer() const { return fbo_; }
    // The drawing, rows top to bottom and alpha as drawn; binds the window's framebuffer again.
    io::Picture Read();

private:
    void Release();

    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
