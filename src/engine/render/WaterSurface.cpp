/*
 * Builds a flat grid once in Start, then reshapes its vertices each LateUpdate from a sum of three
 * sine swells. WaveAt is the single source of the surface: Shape uses it for the mesh and HeightAt
 * for queries, so both agree when given the same time. Only height, normal and colour change; x
 * and z stay fixed and serve as the wave's inputs.
 */
#include "engine/render/WaterSurface.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

struct Swell {
    float turn;    // degrees off the main direction
    float length;  // share of the longest wave's length
    float height;  // share of the highest wave's height
    float phase;
};
constexpr std::array<Swell, 3> kSwells{{{0, 1, 1, 0}, {24, 0.61f, 0.45f, 1.7f}, {-31, 0.37f, 0.22f, 4.1f}}};

}  // namespace

WaterSurface::Wave WaterSurface::WaveAt(float x, float z, float t) const {
    Wave w;
    for (const Swell& s : kSwells) {
        const float a = glm::radians(direction + s.turn);
        // Deep-water waves follow omega = sqrt(g * k). At the default length of 14, k is about
        // 0.449 and omega about 2.10, so crests move at omega / k, about 4.7 units per second. The
        // 0.1 floor keeps k finite.
        const float k = 2 * std::numbers::pi_v<float> / std::max(waveLength * s.length, 0.1f);
        const float omega = std::sqrt(kGravity * k) * speed;
        const Vector2 along(std::sin(a), std::cos(a));
        const float phase = k * (along.x * x + along.y * z) - omega * t + s.phase;
        // waveHeight runs from trough to crest, so the amplitude is half: 0.4 gives 0.2 for the
        // main swell.
        const float amplitude = 0.5f * waveHeight * s.height;
        w.height += amplitude * std::sin(phase);
        w.slope += along * (amplitude * k * std::cos(phase));
    }
    return w;
}

float WaterSurface::HeightAt(float x, float z, float t) const { return WaveAt(x, z, t).height; }

void WaterSurface::Start() {
    // The defaults give 40 / 2 = 20 cells a side, hence 21 points. The clamp bounds the cost of
    // small cells and keeps at least one.
    const int nx = std::clamp(static_cast<int>(std::ceil(size.x / std::max(cellSize, 0.1f))), 1, 256);
    const int nz = std::clamp(static_cast<int>(std::ceil(size.y / std::max(cellSize, 0.1f))), 1, 256);
    MeshBuilder b;
    for (int j = 0; j <= nz; ++j)
        for (int i = 0; i <= nx; ++i) {
            MeshVertex v;
            const float u = static_cast<float>(i) / static_cast<float>(nx),
                        w = static_cast<float>(j) / static_cast<float>(nz);
            v.position = {(u - 0.5f) * size.x, 0, (w - 0.5f) * size.y};
            v.uv = {u * size.x, w * size.y};
            b.AddVertex(v);
        }
    for (int j = 0; j < nz; ++j)
        for (int i = 0; i < nx; ++i) {
            // Matches the order the vertices were added in: rows along x, nx + 1 points each.
            const auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * (nx + 1) + x); };
            b.AddQuad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
        }
    mesh_ = b.Build("Water");
    if (auto* renderer = GetComponent<MeshRenderer>()) renderer->SetMesh(mesh_);
    Shape(static_cast<float>(Time::timeAsDouble()));
}

void WaterSurface::Shape(float t) {
    const float crest = std::max(waveHeight, 1e-3f);
    for (MeshVertex& v : mesh_->EditVertices()) {
        const Wave w = WaveAt(v.position.x, v.position.z, t);
        v.position.y = w.height;
        // The upward normal of y = h(x, z) is (-dh/dx, 1, -dh/dz).
        v.normal = glm::normalize(Vector3(-w.slope.x, 1, -w.slope.y));
        // Troughs stay at 1. With the defaults the swells sum to at most 0.334, so light peaks
        // near 1.29; the floor on crest avoids dividing by zero on flat water.
        const float light = 1 + 0.35f * std::clamp(w.height / crest, 0.0f, 1.0f);
        v.color = {light, light, light, 1};
    }
    mesh_->VerticesChanged();
}

void WaterSurface::LateUpdate() {
    if (mesh_) Shape(static_cast<float>(Time::timeAsDouble()));
}

}  // namespace engine
