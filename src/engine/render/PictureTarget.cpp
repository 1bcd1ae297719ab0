/*
 * Draws off-screen into a framebuffer with colour and depth renderbuffers, and copies the colour
 * back to memory. Begin makes the buffers on first use or when the size changes, and leaves the
 * framebuffer bound; the caller draws, then Read fetches the pixels and binds framebuffer 0.
 * Release resets the GL names and the size together, so a zero fbo_ means nothing is allocated.
 */
#include "engine/render/PictureTarget.h"

#include "engine/core/Log.h"
#include "engine/render/GpuTextures.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

PictureTarget::~PictureTarget() {
    // Deleting GL names needs a live context; without one they are just dropped.
    if (GpuTextures::contextLive()) Release();
}

void PictureTarget::Release() {
    const GLuint rbs[] = {color_, depth_};
    // GL ignores the name 0, so this also works before anything was made.
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(2, rbs);
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool PictureTarget::Begin(int width, int height) {
    if (fbo_ == 0 || width != width_ || height != height_) {
        Release();
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            Log::Warningf("no picture of {}x{} pixels can be drawn off-screen", width, height);
            // Zeroes fbo_, so the next Begin tries again even at the same size.
            Release();
            return false;
        }
        width_ = width;
        height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
    return true;
}

io::Picture PictureTarget::Read() {
    io::Picture picture{width_, height_, std::vector<std::uint8_t>(static_cast<std::size_t>(width_) * height_ * 4)};
    std::vector<std::uint8_t> rows(picture.rgba.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL reads the bottom row first.
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // With a height of 3, picture row 0 is copied from GL row 2.
    for (int y = 0; y < height_; ++y)
        std::copy_n(&rows[static_cast<std::size_t>(height_ - 1 - y) * row], row,
                    &picture.rgba[static_cast<std::size_t>(y) * row]);
    return picture;
}

}  // namespace engine
