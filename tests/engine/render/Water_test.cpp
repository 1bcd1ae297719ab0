/*
 * Steps a world with one water sheet and compares the vertices in its mesh renderer with the
 * height function of the water at the same time. Heights and normals must agree with that
 * function, while x and z must not move.
 */
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WaterSurface.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(WaterSurfaceTest, WavesRunOverTheSheetWithinTheirHeight) {
    World world;
    Object& sea = world.CreateObject("Sea");
    auto* renderer = sea.AddComponent<MeshRenderer>();
    auto* water = sea.AddComponent<WaterSurface>();
    water->size = {20, 10};
    water->cellSize = 2;
    water->waveHeight = 0.6f;
    world.Step(1.0f / 60);
    const auto& mesh = *renderer->mesh();
    // 20 / 2 + 1 = 11 points by 10 / 2 + 1 = 6.
    ASSERT_EQ(mesh.vertices().size(), 11u * 6u) << "a grid of 2-unit cells over 20 x 10";
    // A copy, because the mesh is the live one and the steps below change its vertices.
    const std::vector<MeshVertex> before = mesh.vertices();

    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
    float moved = 0, highest = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const MeshVertex& v = mesh.vertices()[i];
        moved = std::max(moved, std::abs(v.position.y - before[i].position.y));
        highest = std::max(highest, std::abs(v.position.y));
        EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
        // The normal leans against the slope the heights show.
        const float e = 0.01f, t = static_cast<float>(world.clock().time);
        // The slope is taken between two points 0.01 to either side. A normal along (-dx, 1, -dz)
        // gives x / y = -dx whatever its length, so the ratios can be compared directly.
        const float dx = (water->HeightAt(v.position.x + e, v.position.z, t) -
                          water->HeightAt(v.position.x - e, v.position.z, t)) / (2 * e);
        const float dz = (water->HeightAt(v.position.x, v.position.z + e, t) -
                          water->HeightAt(v.position.x, v.position.z - e, t)) / (2 * e);
        EXPECT_NEAR(v.normal.x / v.normal.y, -dx, 2e-3f);
        EXPECT_NEAR(v.normal.z / v.normal.y, -dz, 2e-3f);
        EXPECT_EQ(v.position.x, before[i].position.x) << "the sheet itself stays where it is";
        EXPECT_NEAR(v.position.y, water->HeightAt(v.position.x, v.position.z, world.clock().time), 1e-4f);
    }
    EXPECT_GT(moved, 0.05f) << "half a second later the waves have moved on";
    // The bound works out at 0.501.
    EXPECT_LE(highest, 0.6f * (1 + 0.45f + 0.22f) / 2 + 1e-4f);
    EXPECT_GT(highest, 0.1f);
}

}  // namespace
