/*
 * Derives a tracer's end points from its transform and spans two points with a flat quad turned
 * towards the eye.
 */
#include "engine/render/TracerRenderer.h"

#include "engine/core/Transform.h"

#include <array>

namespace engine {

Vector3 TracerRenderer::head() const { return transform().position(); }

Vector3 TracerRenderer::tail() const { return transform().position() - transform().forward() * length; }

std::array<Vector3, 4> LineQuad(const Vector3& a, const Vector3& b, float width, const Vector3& eye) {
    const Vector3 axis = b - a;
    Vector3 side = glm::cross(axis, eye - (a + b) * 0.5f);
    // An axis pointing straight at the eye gives no side, so world up is tried, then X for a
    // vertical axis.
    if (glm::dot(side, side) < 1e-12f) side = glm::cross(axis, Vector3(0, 1, 0));
    if (glm::dot(side, side) < 1e-12f) side = Vector3(1, 0, 0);
    side = glm::normalize(side) * (width * 0.5f);
    return {a - side, a + side, b + side, b - side};
}

}  // namespace engine
