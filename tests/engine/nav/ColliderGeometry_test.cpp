// Navigation meshes from a content scene's static colliders: terrain, boxes, meshes and props,
// with triggers, rigid bodies and masked layers left out.
#include "NavTestSupport.h"

#include "engine/core/Content.h"
#include "engine/io/DataFolder.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace engine;
namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the caller goes on to load it.
    std::ofstream(file) << text;
}

// Ground rising 2 units from z = -20 to z = 20, and things on it. The surface's layer mask
// takes every layer but 5.
std::string FieldScene(int collectObjects) {
    // The mask is 4294967295 - 32, that is, all 32 bits set but bit 5. The house box reaches from
    // y = -1 to y = 7, so it cuts through the sloping ground with no gap below. "Elsewhere" sits
    // beside "Map" and not under it, which is what tells the two collecting modes apart.
    return R"({"objects": [
      {"name": "Map", "components": [{"type": "NavMeshSurface", "collectObjects": )" +
           std::to_string(collectObjects) + R"(, "layerMask": 4294967263,
                                      "settings": {"cellSize": 0.25, "tileSize": 32}}],
       "children": [
        {"name": "Ground", "position": [-20, 0, -20],
         "components": [{"type": "Terrain", "terrainData": "Hills"}, {"type": "TerrainCollider"}]},
        {"name": "House", "position": [8, 0, 8],
         "components": [{"type": "BoxCollider", "center": [0, 3, 0], "size": [6, 8, 6]}]},
        {"name": "Barrel", "position": [-8, 1, 8], "components": [{"type": "SphereCollider", "radius": 1}]},
        {"name": "Deck", "position": [-8, 4, -8], "components": [{"type": "MeshCollider",
            "vertices": [[-3, 0, -3], [-3, 0, 3], [3, 0, 3], [3, 0, -3]], "indices": [0, 1, 2, 0, 2, 3]}]},
        {"name": "Crate", "position": [0, 1, 8],
         "components": [{"type": "BoxCollider", "size": [3, 3, 3]}, {"type": "Rigidbody"}]},
        {"name": "Zone", "position": [8, 1, -8],
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]}]},
        {"name": "Hidden", "layer": 5, "position": [0, 1, -8],
         "components": [{"type": "BoxCollider", "size": [3, 3, 3]}]}
       ]},
      {"name": "Elsewhere", "position": [14, 1, 0], "components": [{"type": "BoxCollider", "size": [3, 3, 3]}]}
    ]})";
}

// The terrain starts at z = -20 and climbs 2 units over 40: 0.6 at z = -8, 1 at z = 0 and 1.4 at z
// = 8.
float GroundHeight(float z) { return (z + 20) / 40 * 2; }

// Builds a small project on disk and loads its scene through the content library, so the surface
// gets its colliders the way a game would. The mode for collecting objects is the only thing that
// differs between the loads.
class ColliderScene : public ::testing::Test {
protected:
    void SetUp() override {
        Write(root.path() / "build.json", R"({"scenes": ["Field"]})");
        Write(root.path() / "resources" / "Hills.json", R"({"type": "TerrainData", "size": [40, 2, 40],
            "heightmapResolution": 17, "heightRecipe": [{"slope": [0, 1]}]})");
        RegisterPhysicsComponents();
        RegisterNavComponents();
        io::DataFolder::Set(root.path() / "data");
    }
    // The data folder is set through a static call and outlives the fixture, so it is reset before
    // the temporary folder it points into disappears.
    void TearDown() override { io::DataFolder::Set({}); }
    // The mesh of the scene loaded into a fresh world.
    NavMesh* Load(int collectObjects) {
        // The scene file has to be written before the library is asked for it, and the library has
        // to be the world's scene source before the load by name.
        Write(root.path() / "scenes" / "Field.json", FieldScene(collectObjects));
        world = std::make_unique<World>();
        library = std::make_unique<ContentLibrary>(*world, root.path());
        world->SetSceneSource(library.get());
        EXPECT_TRUE(world->LoadSceneNow("Field"));
        // The mesh belongs to the navigation of the current world, so the pointer must not be used
        // after another Load.
        return NavigationSystem::Of(*world).navMesh();
    }

    // First, so it is removed only after the world and the library are gone.
    tf_test::TempFolder root{"tf_nav_colliders_"};
    LogCapture log;
    std::unique_ptr<World> world;
    std::unique_ptr<ContentLibrary> library;
};

TEST_F(ColliderScene, StaticCollidersShapeTheMesh) {
    NavMesh* mesh = Load(1);
    ASSERT_TRUE(mesh);
    // Takes a height above the slope instead of an absolute one; the reach is how far from that
    // point the mesh may be.
    const auto at = [&](float x, float z, float above, float reach) {
        return mesh->SamplePosition({x, GroundHeight(z) + above, z}, reach);
    };
    // Starts 3 above the ground with a reach of 4, so the result has to be pulled down to the
    // slope.
    auto slope = at(-14, 0, 3, 4);
    ASSERT_TRUE(slope);
    EXPECT_NEAR(slope->position.y, GroundHeight(0), 0.25f);
    // The walls are 3 from the centre and the roof more than 5 above, so a reach of 2 finds no
    // mesh.
    EXPECT_FALSE(at(8, 8, 0, 2)) << "inside the house";
    // The sphere's centre is 0.4 below the ground here, so it cuts the ground in a circle of
    // radius sqrt(1 - 0.4²), about 0.92, wider than the reach.
    EXPECT_FALSE(at(-8, 8, 0, 0.8f)) << "under the barrel";
    auto deck = mesh->SamplePosition({-8, 4.3f, -8}, 0.5f);
    ASSERT_TRUE(deck) << "on the deck";
    EXPECT_NEAR(deck->position.y, 4, 0.25f);
    // Had the crate been taken in, the nearest mesh would be over 1 unit away; the short reach of
    // 0.3 makes the difference visible. The next three checks work the same way.
    EXPECT_TRUE(at(0, 8, 0, 0.3f)) << "a rigid body is not ground";
    EXPECT_TRUE(at(8, -8, 0, 0.3f)) << "a trigger is not ground";
    EXPECT_TRUE(at(0, -8, 0, 0.3f)) << "a masked layer is left out";
    EXPECT_TRUE(at(14, 0, 0, 0.3f)) << "outside the surface's hierarchy";
    // Loading also leaves the built mesh beside the scene file.
    EXPECT_TRUE(fs::exists(root.path() / "scenes" / "Field.navmesh"));
}

TEST_F(ColliderScene, SceneModeTakesEveryColliderOfTheScene) {
    NavMesh* mesh = Load(2);
    ASSERT_TRUE(mesh);
    // The box outside the hierarchy now counts. Its sides are 1.5 from this point, and the mesh
    // starts farther out still by the agent's radius.
    EXPECT_FALSE(mesh->SamplePosition({14, GroundHeight(0), 0}, 1.5f));
    EXPECT_FALSE(mesh->SamplePosition({8, GroundHeight(8), 8}, 2));
}

}  // namespace
