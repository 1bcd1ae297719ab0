#include "engine/render/Primitives.h"

#include "engine/render/AmbientOcclusion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>

namespace engine {

std::uint32_t MeshBuilder::AddVertex(const MeshVertex& v) {
    vertices.push_back(v);
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3 pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
    const Vector3 n = vertices[a].normal + vertices[b].normal + vertices[c].normal;
    // In the engine's left-handed axes a triangle that looks counter-clockwise from the side
    // its normal points to has cross(b - a, c - a) pointing away from that side.
    if (glm::dot(glm::cross(pb - pa, pc - pa), n) > 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

void MeshBuilder::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) {
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices), std::move(name));
}

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sides round the curved primitives at full detail, then at their coarser levels.
constexpr std::array<int, 3> kLevelSides{16, 10, 6};
// Pixels a level's outline may stray from the true circle before the finer level is drawn.
constexpr float kLevelErrorPixels = 0.75f;

MeshVertex V(Vector3 p, Vector3 n, Vector2 uv) {
    MeshVertex v;
    v.position = p;
    v.normal = n;
    v.uv = uv;
    return v;
}

std::shared_ptr<Mesh> MakeBox() {
    MeshBuilder b;
    const std::array<Vector3, 6> normals{Vector3(1, 0, 0),  Vector3(-1, 0, 0), Vector3(0, 1, 0),
                                         Vector3(0, -1, 0), Vector3(0, 0, 1),  Vector3(0, 0, -1)};
    for (const Vector3& n : normals) {
        // Two axes spanning the face.
        const Vector3 u = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 w = glm::cross(n, u);
        const Vector3 c = n * 0.5f;
        const auto i0 = b.AddVertex(V(c - u * 0.5f - w * 0.5f, n, {0, 0}));
        const auto i1 = b.AddVertex(V(c + u * 0.5f - w * 0.5f, n, {1, 0}));
        const auto i2 = b.AddVertex(V(c + u * 0.5f + w * 0.5f, n, {1, 1}));
        const auto i3 = b.AddVertex(V(c - u * 0.5f + w * 0.5f, n, {0, 1}));
        b.AddQuad(i0, i1, i2, i3);
    }
    auto box = b.Build("Box");
    box->SetSolid(true);
    return box;
}

// A surface of revolution around Y from a profile of (radius, height) points, with smooth
// normals given per profile point.
void AddLathe(MeshBuilder& b, const std::vector<std::pair<Vector2, Vector2>>& profile, int sides) {
    const auto first = static_cast<std::uint32_t>(b.vertices.size());
    const int rows = static_cast<int>(profile.size());
    for (int r = 0; r < rows; ++r) {
        const auto [p, n] = profile[static_cast<std::size_t>(r)];
        for (int s = 0; s <= sides; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(sides);
            const float ca = std::cos(a), sa = std::sin(a);
            b.AddVertex(V({p.x * ca, p.y, p.x * sa}, glm::normalize(Vector3(n.x * ca, n.y, n.x * sa)),
                          {static_cast<float>(s) / static_cast<float>(sides),
                           static_cast<float>(r) / static_cast<float>(rows - 1)}));
        }
    }
    const auto stride = static_cast<std::uint32_t>(sides) + 1;
    for (int r = 0; r + 1 < rows; ++r)
        for (std::uint32_t s = 0; s + 1 < stride; ++s) {
            const std::uint32_t i = first + static_cast<std::uint32_t>(r) * stride + s;
            // Skip triangles collapsed at the poles.
            if (profile[static_cast<std::size_t>(r)].first.x > 1e-6f) b.AddTriangle(i, i + 1, i + stride);
            if (profile[static_cast<std::size_t>(r) + 1].first.x > 1e-6f)
                b.AddTriangle(i + 1, i + stride + 1, i + stride);
        }
}

// A quarter circle of rings from the equator (offset by yCentre) to a pole.
void AddCap(std::vector<std::pair<Vector2, Vector2>>& profile, float radius, float yCentre, bool top, int rings) {
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(top ? i : rings - i) / static_cast<float>(rings);
        const float a = t * kPi * 0.5f;
        const float sign = top ? 1.0f : -1.0f;
        const Vector2 n(std::cos(a), sign * std::sin(a));
        profile.push_back({Vector2(radius * n.x, yCentre + radius * n.y), n});
    }
}

// Rings of a quarter circle at a level: as many as keep its steps about as wide as the sides'.
int CapRings(int sides, int fullRings) { return std::max(2, fullRings * sides / kLevelSides[0]); }

std::shared_ptr<Mesh> MakeSphere(int sides) {
    MeshBuilder b;
    std::vector<std::pair<Vector2, Vector2>> profile;
    AddCap(profile, 0.5f, 0, false, CapRings(sides, 6));
    profile.pop_back();
    AddCap(profile, 0.5f, 0, true, CapRings(sides, 6));
    AddLathe(b, profile, sides);
    return b.Build("Sphere");
}

std::shared_ptr<Mesh> MakeCapsule(int sides) {
    MeshBuilder b;
    std::vector<std::pair<Vector2, Vector2>> profile;
    AddCap(profile, 0.5f, -0.5f, false, CapRings(sides, 5));
    AddCap(profile, 0.5f, 0.5f, true, CapRings(sides, 5));
    AddLathe(b, profile, sides);
    return b.Build("Capsule");
}

std::shared_ptr<Mesh> MakeCylinder(int sides) {
    MeshBuilder b;
    AddLathe(b, {{{0.5f, -1}, {1, 0}}, {{0.5f, 1}, {1, 0}}}, sides);
    for (float y : {-1.0f, 1.0f}) {
        const Vector3 n(0, y, 0);
        const auto centre = b.AddVertex(V({0, y, 0}, n, {0.5f, 0.5f}));
        for (int s = 0; s < sides; ++s) {
            const float a0 = 2 * kPi * static_cast<float>(s) / static_cast<float>(sides),
                        a1 = 2 * kPi * static_cast<float>(s + 1) / static_cast<float>(sides);
            const auto i0 = b.AddVertex(V({0.5f * std::cos(a0), y, 0.5f * std::sin(a0)}, n,
                                          {0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)}));
            const auto i1 = b.AddVertex(V({0.5f * std::cos(a1), y, 0.5f * std::sin(a1)}, n,
                                          {0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)}));
            b.AddTriangle(centre, i0, i1);
        }
    }
    return b.Build("Cylinder");
}

// A box as MakeBox lays it out, `height` metres tall, standing `depth` metres deep in the
// ground: its sides are cut into rows along the band above the ground that the ground's
// occlusion darkens, and each vertex keeps the share of ambient light that reaches it.
std::shared_ptr<Mesh> MakeBlock(float height, float depth) {
    MeshBuilder b;
    // The ground, in the block's space with its height in metres from its base.
    const std::array<Occluder, 1> ground{{{Vector3(-1e4f, -1e4f, -1e4f), Vector3(1e4f, depth, 1e4f)}}};
    std::vector<float> rows{0};
    for (float above : {0.0f, 0.5f, 1.0f}) {
        const float y = depth + above * kBlockOcclusionReach;
        if (y > 0 && y < height) rows.push_back(y / height);
    }
    rows.push_back(1);
    const std::array<Vector3, 6> normals{Vector3(1, 0, 0),  Vector3(-1, 0, 0), Vector3(0, 1, 0),
                                         Vector3(0, -1, 0), Vector3(0, 0, 1),  Vector3(0, 0, -1)};
    for (const Vector3& n : normals) {
        const bool flat = std::abs(n.y) > 0.5f;
        const Vector3 c = n * 0.5f;
        const Vector3 u = flat ? Vector3(1, 0, 0) : glm::cross(n, Vector3(0, 1, 0));
        const Vector3 v = flat ? glm::cross(n, u) : Vector3(0, 1, 0);
        const std::vector<float> across{0, 1};
        const std::vector<float>& up = flat ? across : rows;
        const auto first = static_cast<std::uint32_t>(b.vertices.size());
        for (float y : up)
            for (float x : across) {
                // Coordinates as MakeBox lays them on each face.
                MeshVertex vertex = V(c + u * (x - 0.5f) + v * (y - 0.5f), n, flat ? Vector2(x, y) : Vector2(y, x));
                const Vector3 p = vertex.position;
                vertex.ambient = AmbientReaching({p.x, (p.y + 0.5f) * height, p.z}, n, ground, kBlockOcclusionReach);
                b.AddVertex(vertex);
            }
        const auto cols = static_cast<std::uint32_t>(across.size());
        for (std::uint32_t row = 0; row + 1 < up.size(); ++row)
            for (std::uint32_t col = 0; col + 1 < cols; ++col)
                b.AddQuad(first + row * cols + col, first + row * cols + col + 1, first + (row + 1) * cols + col + 1,
                          first + (row + 1) * cols + col);
    }
    auto block = b.Build("Block");
    block->SetSolid(true);
    // Its rows only shade the sides: a plain box has its shape.
    static const std::shared_ptr<const Mesh> box = MakeBox();
    block->SetDepthStandIn(box);
    return block;
}

std::shared_ptr<Mesh> MakeFlat(bool plane) {
    MeshBuilder b;
    const Vector3 n = plane ? Vector3(0, 1, 0) : Vector3(0, 0, -1);
    auto at = [&](float u, float v) {
        // uv (0, 0) is the texture's top-left corner.
        const Vector3 p = plane ? Vector3(u - 0.5f, 0, 0.5f - v) : Vector3(u - 0.5f, 0.5f - v, 0);
        return b.AddVertex(V(p, n, {u, v}));
    };
    b.AddQuad(at(0, 0), at(1, 0), at(1, 1), at(0, 1));
    return b.Build(plane ? "Plane" : "Quad");
}

// A round shape of `sides` sides.
std::shared_ptr<Mesh> MakeRound(PrimitiveType type, int sides) {
    auto mesh = type == PrimitiveType::Sphere    ? MakeSphere(sides)
                : type == PrimitiveType::Capsule ? MakeCapsule(sides)
                                                 : MakeCylinder(sides);
    mesh->SetSolid(true);
    return mesh;
}

// Gives a round shape its coarser levels: each is drawn while its outline, a polygon inside
// the circle, strays from the circle by less than kLevelErrorPixels.
std::shared_ptr<Mesh> WithCoarserLevels(std::shared_ptr<Mesh> full, PrimitiveType type) {
    std::vector<MeshLevel> levels;
    for (std::size_t i = 1; i < kLevelSides.size(); ++i) {
        const float sag = 1 - std::cos(kPi / static_cast<float>(kLevelSides[i]));
        levels.push_back({kLevelErrorPixels / sag, MakeRound(type, kLevelSides[i])});
    }
    full->SetCoarserLevels(std::move(levels));
    return full;
}

}  // namespace

std::shared_ptr<Mesh> MakePrimitiveMesh(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box: return MakeBox();
        case PrimitiveType::Sphere:
        case PrimitiveType::Capsule:
        case PrimitiveType::Cylinder: return WithCoarserLevels(MakeRound(type, kLevelSides[0]), type);
        case PrimitiveType::Plane: return MakeFlat(true);
        case PrimitiveType::Quad: return MakeFlat(false);
        case PrimitiveType::Block: return MakeBlock(1, 0);
    }
    return MakeBox();
}

const std::shared_ptr<Mesh>& GetPrimitiveMesh(PrimitiveType type) {
    static const std::array<std::shared_ptr<Mesh>, 7> meshes{
        MakePrimitiveMesh(PrimitiveType::Box),     MakePrimitiveMesh(PrimitiveType::Sphere),
        MakePrimitiveMesh(PrimitiveType::Capsule), MakePrimitiveMesh(PrimitiveType::Cylinder),
        MakePrimitiveMesh(PrimitiveType::Plane),   MakePrimitiveMesh(PrimitiveType::Quad),
        MakePrimitiveMesh(PrimitiveType::Block)};
    return meshes[static_cast<std::size_t>(type)];
}

const std::shared_ptr<Mesh>& GetBlockMesh(float height, float depth) {
    static std::mutex lock;
    static std::map<std::pair<int, int>, std::shared_ptr<Mesh>> meshes;
    const int tall = std::max(1, static_cast<int>(std::lround(height / kBlockStep)));
    const int deep = std::clamp(static_cast<int>(std::lround(depth / kBlockStep)), 0, tall);
    const std::scoped_lock hold(lock);
    auto& mesh = meshes[{tall, deep}];
    if (!mesh) mesh = MakeBlock(static_cast<float>(tall) * kBlockStep, static_cast<float>(deep) * kBlockStep);
    return mesh;
}

}  // namespace engine
