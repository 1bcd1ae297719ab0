#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/GrassPatch.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticGeometry.h"
#include "engine/render/TerrainRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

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

TEST(GrassPatchTest, FarPatchesShowHalfTheirTuftsAndFurtherOffNoneLooseOrMerged) {
    // At 1080 pixels and 60 degrees a tuft 0.45 m tall spans about 420 / distance pixels: all
    // 100 tufts of the near patch are drawn, 50 of the middle one and none of the far one.
    constexpr std::array distances{20.0f, 100.0f, 200.0f};
    constexpr std::size_t kTriangles = 3 * 2;
    World world;
    Object& eye = world.CreateObject("Camera");
    auto* camera = eye.AddComponent<Camera>();
    for (const float distance : distances) {
        Object& o = world.CreateObject("Grass");
        o.transform().SetPosition({0, -1, distance});
        o.AddComponent<MeshRenderer>();
        o.AddComponent<GrassPatch>()->count = 100;
    }
    world.Step(1.0f / 60);
    DrawList list;
    StaticGeometry still;
    // The tufts drawn, by the instanced renderers and by the merged ones.
    const auto drawn = [&] {
        still.Update(world);
        list.Collect(world, *camera, {1920, 1080}, 1000, &still);
        std::size_t single = 0, merged = 0;
        for (const MeshBatch& b : list.opaque()) single += b.mesh->indices().size() * b.instances.size();
        for (const MergedDraw& d : list.merged()) merged += d.indexCount;
        return std::pair{single / 3 / kTriangles, merged / 3 / kTriangles};
    };
    EXPECT_EQ(drawn(), std::pair(std::size_t{150}, std::size_t{0}));
    for (int i = 0; i < StaticGeometry::kSettleFrames; ++i) still.Update(world);
    EXPECT_EQ(drawn(), std::pair(std::size_t{0}, std::size_t{150}));
}

}  // namespace
