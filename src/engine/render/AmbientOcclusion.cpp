#include "engine/render/AmbientOcclusion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

namespace {

constexpr int kRays = 128;

// Directions over the hemisphere about +Z, cosine-weighted (a spiral of equal areas on the
// unit disc lifted onto the hemisphere), so that each ray carries the same share of light.
const std::array<Vector3, kRays>& HemisphereRays() {
    static const std::array<Vector3, kRays> rays = [] {
        std::array<Vector3, kRays> out{};
        const float golden = std::numbers::pi_v<float> * (3 - std::sqrt(5.0f));
        for (int i = 0; i < kRays; ++i) {
            const float r = std::sqrt((static_cast<float>(i) + 0.5f) / kRays);
            const float a = golden * static_cast<float>(i);
            out[static_cast<std::size_t>(i)] = {r * std::cos(a), r * std::sin(a), std::sqrt(1 - r * r)};
        }
        return out;
    }();
    return rays;
}

// Whether the ray from `origin` along `dir` passes through the box within `reach` (slab
// test); a ray that only grazes a box it starts on, leaving it at once, does not.
bool Meets(const Vector3& origin, const Vector3& dir, const Occluder& box, float reach) {
    const float graze = reach * 1e-3f;
    float near = 0, far = reach;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(dir[axis]) < 1e-8f) {
            if (origin[axis] < box.min[axis] || origin[axis] > box.max[axis]) return false;
            continue;
        }
        float t0 = (box.min[axis] - origin[axis]) / dir[axis], t1 = (box.max[axis] - origin[axis]) / dir[axis];
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return false;
    }
    return far > graze;
}

}  // namespace

float AmbientReaching(const Vector3& point, const Vector3& normal, std::span<const Occluder> occluders, float reach) {
    const Vector3 n = glm::normalize(normal);
    // Any two axes across the normal.
    const Vector3 side = glm::normalize(glm::cross(n, std::abs(n.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0)));
    const Vector3 up = glm::cross(n, side);
    // Leave the surface a little, so that the face the point lies on does not count.
    const Vector3 origin = point + n * (reach * 1e-3f);
    int open = 0;
    for (const Vector3& r : HemisphereRays()) {
        const Vector3 dir = side * r.x + up * r.y + n * r.z;
        if (std::none_of(occluders.begin(), occluders.end(),
                         [&](const Occluder& box) { return Meets(origin, dir, box, reach); }))
            ++open;
    }
    return static_cast<float>(open) / kRays;
}

}  // namespace engine
