#pragma once

// The engine's built-in meshes, each of unit size and centred on its object; renderers scale
// them by their size, so one shared mesh serves every box (and instancing groups them).
//   Box       1 x 1 x 1
//   Sphere    diameter 1
//   Capsule   diameter 1, height 2 along Y
//   Cylinder  diameter 1, height 2 along Y
//   Plane     1 x 1 in XZ, facing up
//   Quad      1 x 1 in XY, facing -Z (toward a camera looking along +Z)
//   Block     a box standing in the ground (a wall, a house): less ambient light reaches its
//             sides toward the inside corner where they meet the ground (baked into the
//             vertices by the block's height and depth in the ground, see GetBlockMesh)
// The round ones carry coarser levels (fewer sides) for when they are small on screen.

#include "engine/render/Mesh.h"

#include <memory>
#include <string_view>

namespace engine {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad, Block };

// The shared mesh of a primitive.
const std::shared_ptr<Mesh>& GetPrimitiveMesh(PrimitiveType type);
std::shared_ptr<Mesh> MakePrimitiveMesh(PrimitiveType type);

// The mesh of a Block `height` metres tall whose base lies `depth` metres below the ground.
// Both are rounded to kBlockStep, so that blocks of about one size share a mesh and are drawn
// together.
const std::shared_ptr<Mesh>& GetBlockMesh(float height, float depth);
inline constexpr float kBlockStep = 0.25f;
// Metres from the ground within which it keeps ambient light off a block's sides.
inline constexpr float kBlockOcclusionReach = 1.5f;

// Collects vertices and triangles; triangles are wound so that their front faces the way
// their vertices' normals point (front faces are counter-clockwise on screen).
class MeshBuilder {
public:
    std::uint32_t AddVertex(const MeshVertex& v);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    std::shared_ptr<Mesh> Build(std::string name);

    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace engine
