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

float WaterSurface::HeightAt(float x, float z, float t) const {
    float h = 0;
    for (const Swell& s : kSwells) {
        const float a = glm::radians(direction + s.turn);
        const float k = 2 * std::numbers::pi_v<float> / std::max(waveLength * s.length, 0.1f);
        const float omega = std::sqrt(kGravity * k) * speed;
        h += 0.5f * waveHeight * s.height * std::sin(k * (std::sin(a) * x + std::cos(a) * z) - omega * t + s.phase);
    }
    return h;
}

void WaterSurface::Start() {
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
            const auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * (nx + 1) + x); };
            b.AddQuad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
        }
    mesh_ = b.Build("Water");
    if (auto* renderer = GetComponent<MeshRenderer>()) renderer->SetMesh(mesh_);
    Shape(static_cast<float>(Time::timeAsDouble()));
}

void WaterSurface::Shape(float t) {
    constexpr float e = 0.25f;  // units for the slope's differences
    const float crest = std::max(waveHeight, 1e-3f);
    for (MeshVertex& v : mesh_->EditVertices()) {
        const float x = v.position.x, z = v.position.z;
        const float h = HeightAt(x, z, t);
        v.position.y = h;
        const float dx = (HeightAt(x + e, z, t) - HeightAt(x - e, z, t)) / (2 * e);
        const float dz = (HeightAt(x, z + e, t) - HeightAt(x, z - e, t)) / (2 * e);
        v.normal = glm::normalize(Vector3(-dx, 1, -dz));
        const float light = 1 + 0.35f * std::clamp(h / crest, 0.0f, 1.0f);
        v.color = {light, light, light, 1};
    }
    mesh_->VerticesChanged();
}

void WaterSurface::LateUpdate() {
    if (mesh_) Shape(static_cast<float>(Time::timeAsDouble()));
}

}  // namespace engine
