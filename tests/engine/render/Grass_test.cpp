#include "engine/core/World.h"
#include "engine/render/GrassPatch.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TerrainRenderer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(GrassPatchTest, TuftsStandOnTheTerrainInOneMeshTheSameWayForTheSameSeed) {
    World world;
    Object& ground = world.CreateObject("Ground");
    ground.transform().SetPosition({-50, 0, -50});
    auto* terrain = ground.AddComponent<TerrainRenderer>();
    terrain->size = {100, 20, 100};
    terrain->flatRadius = 0;
    world.Step(1.0f / 60);  // the ground takes its shape
    auto patch = [&](int seed) {
        Object& o = world.CreateObject("Grass");
        o.transform().SetPosition({10, 30, 5});
        auto* renderer = o.AddComponent<MeshRenderer>();
        auto* grass = o.AddComponent<GrassPatch>();
        grass->size = {8, 6};
        grass->count = 50;
        grass->seed = seed;
        return renderer;
    };
    MeshRenderer* a = patch(3);
    MeshRenderer* b = patch(3);
    MeshRenderer* c = patch(4);
    world.Step(1.0f / 60);
    const auto& va = a->mesh()->vertices();
    ASSERT_EQ(va.size(), 50u * 3 * 2 * 3) << "three blades a tuft, two faces a blade";
    EXPECT_EQ(va.front().position, b->mesh()->vertices().front().position);
    EXPECT_NE(va.front().position, c->mesh()->vertices().front().position);
    // Each blade's root stands on the ground under it.
    const Vector3 origin = a->transform().position();
    for (std::size_t i = 0; i < va.size(); i += 3) {
        const Vector3 root = origin + va[i].position;
        EXPECT_NEAR(root.y, terrain->SampleHeight(root), 0.08f);  // a blade is 10 cm wide
        EXPECT_LE(std::abs(va[i].position.x), 4.1f);
        EXPECT_LE(std::abs(va[i].position.z), 3.1f);
    }
}

}  // namespace
