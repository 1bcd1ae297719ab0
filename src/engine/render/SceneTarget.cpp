#include "engine/render/SceneTarget.h"

#include "engine/core/Log.h"
#include "engine/render/GpuTextures.h"

#include <epoxy/gl.h>

namespace engine {

namespace {
unsigned Renderbuffer(GLenum format, int width, int height, int samples) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (samples > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    return rb;
}
}  // namespace

SceneTarget::~SceneTarget() {
    if (GpuTextures::contextLive()) Release();
}

void SceneTarget::Release() {
    const GLuint fbos[] = {fbo_, resolveFbo_};
    const GLuint rbs[] = {color_, depth_, resolveColor_};
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(3, rbs);
    fbo_ = color_ = depth_ = resolveFbo_ = resolveColor_ = 0;
    width_ = height_ = samples_ = 0;
}

bool SceneTarget::Begin(Vector2 size, int samples) {
    const int w = std::max(1, static_cast<int>(size.x)), h = std::max(1, static_cast<int>(size.y));
    samples = std::max(1, samples);
    if (fbo_ == 0 || w != width_ || h != height_ || samples != samples_) {
        Release();
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        color_ = Renderbuffer(GL_RGBA8, w, h, samples);
        depth_ = Renderbuffer(GL_DEPTH_COMPONENT24, w, h, samples);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (complete && samples > 1) {
            glGenFramebuffers(1, &resolveFbo_);
            glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
            resolveColor_ = Renderbuffer(GL_RGBA8, w, h, 1);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
            complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            Log::Warningf("the 3D view cannot be drawn at {}x{} with {} samples; drawing it into the window", w, h,
                          samples);
            Release();
            return false;
        }
        width_ = w;
        height_ = h;
        samples_ = samples;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, w, h);
    return true;
}

void SceneTarget::Present(Vector2 windowSize, unsigned framebuffer) {
    unsigned source = fbo_;
    if (samples_ > 1) {
        // A multisampled picture is resolved at its own size; only then can it be scaled.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolveFbo_;
    }
    const auto w = static_cast<GLint>(windowSize.x), h = static_cast<GLint>(windowSize.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, w, h, GL_COLOR_BUFFER_BIT,
                      w == width_ && h == height_ ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, w, h);
}

}  // namespace engine
