#include "engine/render/GrassPatch.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderList.h"
#include "engine/render/TerrainRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// A small, fast, seedable source of the scatter (the game's random source is not spent on looks).
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : state_(seed * 747796405u + 2891336453u) {}
    float Next() {
        state_ = state_ * 747796405u + 2891336453u;
        std::uint32_t x = ((state_ >> ((state_ >> 28u) + 4u)) ^ state_) * 277803737u;
        x = (x >> 22u) ^ x;
        return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }

private:
    std::uint32_t state_;
};

// One blade: a thin triangle from its base to its bent tip, both faces.
void Blade(MeshBuilder& b, const Vector3& base, float yaw, float height, float lean) {
    const Vector3 across(std::cos(yaw) * 0.05f, 0, std::sin(yaw) * 0.05f);
    const Vector3 out(-std::sin(yaw), 0, std::cos(yaw));
    const Vector3 tip = base + Vector3(0, height, 0) + out * lean;
    const Color root{0.55f, 0.6f, 0.45f, 1}, top{1.05f, 1.1f, 0.85f, 1};
    for (float side : {1.0f, -1.0f}) {
        // Leaning mostly up, as the ground's: a blade seen against the sun is not a black spike.
        const Vector3 n = glm::normalize(out * side + Vector3(0, 1.6f, 0));
        MeshVertex v0, v1, v2;
        v0.position = base - across;
        v1.position = base + across;
        v2.position = tip;
        v0.normal = v1.normal = v2.normal = n;
        v0.color = v1.color = root;
        v2.color = top;
        const auto i0 = b.AddVertex(v0);
        const auto i1 = b.AddVertex(v1);
        b.AddTriangle(i0, i1, b.AddVertex(v2));
    }
}

// Vertices and indices of a tuft: three blades of two faces.
constexpr std::size_t kTuftCorners = 3 * 2 * 3;
// Pixels of height a tuft spans on screen below which its patch shows half of its tufts, and
// below which none: further off a blade is thinner than a pixel and the ground's own colour
// reads the same.
constexpr float kThinTuftPixels = 6, kNoTuftPixels = 3;

// The first `tufts` tufts of a patch: they are scattered in no order, so any first share
// covers the whole patch evenly.
std::shared_ptr<const Mesh> FirstTufts(const Mesh& full, std::size_t tufts) {
    const std::size_t corners = tufts * kTuftCorners;
    const auto& v = full.vertices();
    const auto& i = full.indices();
    return std::make_shared<Mesh>(
        std::vector<MeshVertex>(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(corners)),
        std::vector<std::uint32_t>(i.begin(), i.begin() + static_cast<std::ptrdiff_t>(corners)), full.name());
}

}  // namespace

void GrassPatch::Start() {
    const Transform& t = transform();
    const Vector3 centre = t.position();
    const TerrainRenderer* ground = nullptr;
    for (const TerrainRenderer* terrain : RenderList<TerrainRenderer>::In(world())) ground = terrain;
    Scatter random(static_cast<std::uint32_t>(seed));
    MeshBuilder b;
    const int tufts = std::clamp(count, 0, 20000);
    for (int i = 0; i < tufts; ++i) {
        Vector3 at(random.Range(-0.5f, 0.5f) * size.x, 0, random.Range(-0.5f, 0.5f) * size.y);
        // On the ground beneath, in the object's own space.
        if (ground) at.y = ground->SampleHeight(centre + at) - centre.y;
        const float h = height * random.Range(0.6f, 1.3f);
        const float turn = random.Range(0, std::numbers::pi_v<float>);
        for (int k = 0; k < 3; ++k)
            Blade(b, at, turn + static_cast<float>(k) * std::numbers::pi_v<float> / 3, h * random.Range(0.75f, 1.0f),
                  h * random.Range(0.1f, 0.35f));
    }
    mesh_ = b.Build("Grass");
    // The levels are chosen by the pixels of the patch's bounding radius; a tuft spans
    // height / radius of them.
    const float radiusPerTuft = mesh_->boundsRadius() / std::max(height, 1e-3f);
    mesh_->SetCoarserLevels({{kThinTuftPixels * radiusPerTuft, FirstTufts(*mesh_, static_cast<std::size_t>(tufts / 2))},
                             {kNoTuftPixels * radiusPerTuft, FirstTufts(*mesh_, 0)}});
    if (auto* renderer = GetComponent<MeshRenderer>()) renderer->SetMesh(mesh_);
}

}  // namespace engine
