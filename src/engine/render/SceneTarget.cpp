/*
 * Begin readies a colour texture and a depth renderbuffer in a framebuffer and leaves it bound for
 * the 3D view. Present then puts the colour into another framebuffer, by a blit or by the edge
 * filter's draw. Both share width_ and height_, the size last built, so Present needs a Begin that
 * returned true before it.
 */
#include "engine/render/SceneTarget.h"

#include "engine/core/Log.h"
#include "engine/render/EdgeFilter.h"
#include "engine/render/GlSampling.h"
#include "engine/render/GpuTextures.h"

#include <epoxy/gl.h>

namespace engine {

SceneTarget::~SceneTarget() {
    // GL names can only be deleted while a context lives; without one they are left alone.
    if (GpuTextures::contextLive()) Release();
}

void SceneTarget::Release() {
    // Deleting name 0 does nothing in GL, so this also works before the first build.
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool SceneTarget::Begin(Vector2 size) {
    // A size under one pixel becomes 1: 0.6 truncates to 0 and is raised.
    const int w = std::max(1, static_cast<int>(size.x)), h = std::max(1, static_cast<int>(size.y));
    if (fbo_ == 0 || w != width_ || h != height_) {
        Release();
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The edge filter reads between pixels.
        SetLinearClampedSampling();
        glBindTexture(GL_TEXTURE_2D, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            Log::Warningf("the 3D view cannot be drawn apart at {}x{}; drawing it into the window", w, h);
            // With fbo_ back at 0, the next Begin tries again.
            Release();
            return false;
        }
        width_ = w;
        height_ = h;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, w, h);
    return true;
}

void SceneTarget::Present(Vector2 windowSize, unsigned framebuffer, EdgeFilter* filter) {
    const auto w = static_cast<GLint>(windowSize.x), h = static_cast<GLint>(windowSize.y);
    if (filter) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, w, h);
        filter->Draw(color_, Vector2(width_, height_), Vector2(w, h));
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // Equal sizes copy pixel for pixel; 960x540 into 1920x1080 is blended.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, w, h, GL_COLOR_BUFFER_BIT,
                      w == width_ && h == height_ ? GL_NEAREST : GL_LINEAR);
    // The blit left the read binding on fbo_; this sets both.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, w, h);
}

}  // namespace engine
