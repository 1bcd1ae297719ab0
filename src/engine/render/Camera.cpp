/*
 * Builds left-handed view and projection matrices from a camera's transform and lens settings, and
 * chains the two to map world points to pixels. The camera lookups read the render list anew on
 * each call, so nothing is cached between frames.
 */
#include "engine/render/Camera.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    const Vector3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

Matrix4 Camera::ProjectionMatrix(float aspect, float farPlane) const {
    // Both lens values are kept in range because a field of view of 0 or 180 degrees, or a near
    // plane at 0, gives no usable projection.
    const float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    return glm::perspectiveLH_NO(glm::radians(fov), aspect > 0 ? aspect : 1.0f, nearPlane,
                                 std::max(farPlane, nearPlane * 1.001f));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& point, Vector2 screenSize) const {
    const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
    const Vector4 view = ViewMatrix() * Vector4(point, 1);
    const Vector4 clip = ProjectionMatrix(aspect) * view;
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const Vector2 ndc(clip.x / w, clip.y / w);
    // NDC y points up and screen y down, hence the minus: on an 800x600 screen, NDC (0.5, 0.5)
    // lands at (600, 150).
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, view.z};
}

Camera* Camera::main() {
    if (!World::HasCurrent()) return nullptr;
    for (Camera* c : RenderList<Camera>::In(World::Current()))
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::DrawOrder(const World& world) {
    auto cameras = RenderList<Camera>::In(world);
    // Stable, so cameras of equal depth keep the list's order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

}  // namespace engine
