/*
 * Checks the ambient light computed at a point among boxes, the block meshes that carry such light
 * in their vertices, and the position-only indices of several meshes. The first test calls
 * AmbientReaching directly; the others walk the vertices and indices of finished meshes, so they
 * hold for any tessellation that keeps the same rules.
 */
#include "engine/render/Primitives.h"

#include "engine/render/AmbientOcclusion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <tuple>

using namespace engine;

namespace {

TEST(AmbientOcclusionTest, InsideCornersGetLessAmbientLightThanOpenFaces) {
    // A floor (top at y = 0) and a wall along x = 0 standing on it (its face at x = 0.2).
    const std::array<Occluder, 2> room{{{{-10, -1, -10}, {10, 0, 10}}, {{-0.2f, 0, -10}, {0.2f, 3, 10}}}};
    const float reach = 1.5f;
    // Five metres along the floor, the wall is beyond the reach of 1.5 and takes nothing away. The
    // point 2.5 up the wall is clear of the floor for the same reason.
    const float open = AmbientReaching({5, 0, 0}, {0, 1, 0}, room, reach);
    const float floorAtWall = AmbientReaching({0.2f, 0, 0}, {0, 1, 0}, room, reach);
    const float wallAtFloor = AmbientReaching({0.2f, 0, 0}, {1, 0, 0}, room, reach);
    const float wallHigh = AmbientReaching({0.2f, 2.5f, 0}, {1, 0, 0}, room, reach);
    EXPECT_FLOAT_EQ(open, 1.0f);
    EXPECT_FLOAT_EQ(wallHigh, 1.0f) << "out of the floor's reach";
    // Half of a wall's foot looks into the floor and half of the floor's edge into the wall.
    EXPECT_NEAR(floorAtWall, 0.5f, 0.05f);
    EXPECT_NEAR(wallAtFloor, 0.5f, 0.05f);
    const float wallLow = AmbientReaching({0.2f, 0.5f, 0}, {1, 0, 0}, room, reach);
    EXPECT_GT(wallLow, wallAtFloor);
    EXPECT_LT(wallLow, wallHigh);
}

TEST(PrimitivesTest, ABlocksSidesKeepLessAmbientLightTowardTheGroundAndItIsStillAUnitBox) {
    struct Case {
        float height, depth;
    };
    for (const Case c : {Case{0.5f, 0}, Case{1, 0}, Case{6, 0}, Case{3.25f, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << c.height << " m tall, " << c.depth << " m deep");
        const Mesh& block = *GetBlockMesh(c.height, c.depth);
        // Both start at the value that fails the checks after the loop, so a mesh with no side
        // vertices at the ground line or the top cannot pass.
        float foot = 1, top = 0;
        for (const MeshVertex& v : block.vertices()) {
            // The largest coordinate being 0.5 puts every vertex on the surface of the unit cube,
            // whatever height the block was made for.
            EXPECT_NEAR(std::max({std::abs(v.position.x), std::abs(v.position.y), std::abs(v.position.z)}), 0.5f,
                        1e-6f);
            if (std::abs(v.normal.y) > 0.5f) {
                EXPECT_TRUE(v.normal.y < 0 || v.ambient == 1.0f) << "the top is open to the sky";
                continue;
            }
            // Metres above the ground: where it meets the ground, the side is darkest; beyond the
            // reach it is open; below the ground it is dark.
            const float above = (v.position.y + 0.5f) * c.height - c.depth;
            if (std::abs(above) < 1e-4f) foot = v.ambient;
            if (v.position.y > 0.49f) top = std::max(top, v.ambient);
            if (above >= kBlockOcclusionReach) {
                EXPECT_FLOAT_EQ(v.ambient, 1.0f);
            }
            if (above < -1e-4f) {
                EXPECT_EQ(v.ambient, 0.0f);
            }
        }
        EXPECT_NEAR(foot, 0.5f, 0.05f);
        EXPECT_GT(top, foot + 0.2f);
        EXPECT_EQ(block.boundsRadius(), GetPrimitiveMesh(PrimitiveType::Box)->boundsRadius());
    }
    const Mesh& cast = GetBlockMesh(6, 0.5f)->depthMesh();
    EXPECT_EQ(cast.indices().size(), 36u) << "a block's shadow is a plain box's";
    EXPECT_EQ(cast.boundsRadius(), GetPrimitiveMesh(PrimitiveType::Box)->boundsRadius());
    // These compare pointers, not contents: nearly equal heights return the very same mesh, while
    // a clearly different height or another depth gives a separate one.
    EXPECT_EQ(GetBlockMesh(6.0f, 0), GetBlockMesh(6.05f, 0)) << "blocks of about one size share a mesh";
    EXPECT_NE(GetBlockMesh(6.0f, 0), GetBlockMesh(3.0f, 0));
    EXPECT_NE(GetBlockMesh(6.0f, 0), GetBlockMesh(6.0f, 0.5f));
}

TEST(PrimitivesTest, PositionIndicesDrawTheSameTrianglesFromOneCornerAPosition) {
    struct Case {
        const char* name;
        const Mesh* mesh;
        // 0 leaves the number open; such a mesh is still held to one corner a position.
        std::size_t corners;  // distinct positions
    };
    for (const Case c :
         {Case{"box", GetPrimitiveMesh(PrimitiveType::Box).get(), 8}, Case{"block", GetBlockMesh(6, 0.5f).get(), 0},
          Case{"sphere", GetPrimitiveMesh(PrimitiveType::Sphere).get(), 0},
          Case{"cylinder", GetPrimitiveMesh(PrimitiveType::Cylinder).get(), 0}}) {
        SCOPED_TRACE(c.name);
        const auto& full = c.mesh->indices();
        const auto& folded = c.mesh->positionIndices();
        const auto& v = c.mesh->vertices();
        ASSERT_EQ(folded.size(), full.size());
        std::set<std::uint32_t> used;
        std::set<std::tuple<float, float, float>> positions;
        for (std::size_t i = 0; i < full.size(); ++i) {
            // The folded index may name another vertex than the full one, with a different normal,
            // but never another place, so the triangles cover the same shape.
            ASSERT_EQ(v[folded[i]].position, v[full[i]].position);
            used.insert(folded[i]);
            positions.insert({v[full[i]].position.x, v[full[i]].position.y, v[full[i]].position.z});
        }
        EXPECT_EQ(used.size(), positions.size()) << "one corner a position";
        // Some vertices must share a position for this to hold: a box repeats each corner for the
        // faces that meet there, yet needs only 8 positions.
        EXPECT_LT(used.size(), v.size());
        if (c.corners) {
            EXPECT_EQ(used.size(), c.corners);
        }
    }
}

}  // namespace
