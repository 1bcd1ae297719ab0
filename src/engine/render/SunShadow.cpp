/*
 * Works out the sun's view of a camera's near ground and owns the depth texture that view is drawn
 * into. Fit is pure arithmetic and touches no GL state, while Begin makes the texture the current
 * target and BindTexture hands it to shaders. Both of those go through Allocate, which creates the
 * texture on first use and gives it new storage at a new size. The mapSize given to Fit should be
 * the size given to Begin, since the snapping is done in that map's texels.
 */
#include "engine/render/SunShadow.h"

#include "engine/core/Log.h"
#include "engine/render/GlSampling.h"
#include "engine/render/GpuTextures.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Casters this far behind the fitted sphere (toward the sun) still throw their shadow into it.
constexpr float kCasterReach = 60;
}  // namespace

ShadowFit SunShadow::Fit(const Vector3& eye, const Vector3& forward, float fovDegrees, float aspect, float distance,
                         const Vector3& sunDir, int mapSize) {
    // The sphere round the stretch of view: its size does not change as the camera turns, so
    // neither does a texel's.
    const float tanY = std::tan(glm::radians(std::clamp(fovDegrees, 1.0f, 170.0f)) * 0.5f);
    const float tanX = tanY * std::max(aspect, 1e-3f);
    const float farHalf = distance * std::sqrt(tanX * tanX + tanY * tanY);
    // The point on the view's axis equally far from the eye and the far corners. With distance 100
    // and farHalf 81.65 it lies 83.3 ahead, and the radius is 83.3 too. For wide views it stops at
    // the far plane, where farHalf becomes the radius.
    const float centreAlong = std::min(distance, (distance * distance + farHalf * farHalf) / (2 * distance));
    const float radius = std::max(std::sqrt(std::pow(distance - centreAlong, 2.0f) + farHalf * farHalf), centreAlong);
    Vector3 centre = eye + glm::normalize(forward) * centreAlong;

    const Vector3 dir = glm::normalize(sunDir);
    // lookAt needs an up that is not parallel to the light, so a nearly vertical sun takes Z
    // instead.
    const Vector3 up = std::abs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    const Matrix4 axes = glm::lookAtLH(Vector3(0), dir, up);
    const float texel = 2 * radius / static_cast<float>(std::max(mapSize, 1));
    // These axes only rotate about the world's origin, so the snapping grid stays put while the
    // camera moves. Depth along the light is not snapped.
    Vector3 local = Vector3(axes * Vector4(centre, 1));
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    centre = Vector3(glm::inverse(axes) * Vector4(local, 1));

    // The near plane lies kCasterReach before the sphere and the far plane touches its other side,
    // hence a span of 2 * radius + kCasterReach.
    const Matrix4 view = glm::lookAtLH(centre - dir * (radius + kCasterReach), centre, up);
    const Matrix4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, 2 * radius + kCasterReach);
    return {projection * view, texel, dir, 2 * radius + kCasterReach, centreAlong + radius};
}

SunShadow::~SunShadow() {
    if (!GpuTextures::contextLive()) return;
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &depth_);
}

void SunShadow::Allocate(int size) {
    if (!depth_) glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Compared on lookup and filtered: each look blends four texels' verdicts.
    SetLinearClampedSampling();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    size_ = size;
}

bool SunShadow::Begin(int size) {
    size = std::max(size, 1);
    if (size != size_) {
        Allocate(size);
        if (!fbo_) glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
        const GLenum none = GL_NONE;
        // There is no colour attachment, so drawing and reading colour are turned off before
        // completeness is checked.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warningf("the sun's shadow map of {} texels cannot be drawn; no shadows", size);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    // glClear obeys the depth mask: were writes still off from an earlier pass, the old depths
    // would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    return true;
}

void SunShadow::BindTexture(int unit) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    // The unit is selected first because Allocate binds the texture to whichever unit is active.
    if (!depth_) Allocate(1);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine
