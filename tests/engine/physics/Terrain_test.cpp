/*
 * Checks terrain from its raw samples up to a scene loaded from files. TerrainData holds heights
 * and texture weights, either listed or made from recipes and bands, and Validate both checks them
 * and fills in what is to be generated. A Terrain component refers to that data, and a
 * TerrainCollider on the same object makes it solid. The tests compare three views of the same
 * ground, namely sampled heights, ray hits and resting bodies, and look up texture weights through
 * SurfaceHelper.
 */
#include "PhysicsTestSupport.h"

#include "engine/core/Content.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/SurfaceHelper.h"
#include "engine/physics/Terrain.h"
#include "engine/physics/TerrainCollider.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace phystest {
namespace {

// Away from the origin, so a lookup that forgot to subtract the terrain's position would give
// different results.
const Vector3 kCorner{100, 2, 50};

// 10 x 10 units, heights up to 5: a peak in the middle, 2 in the far corner. A 2 x 2 splat map
// of three layers.
std::shared_ptr<TerrainData> SmallData() {
    auto d = std::make_shared<TerrainData>();
    d->size = {10, 5, 10};
    d->heightmapResolution = 3;
    // Fractions of size.y: the middle sample 1 stands for 5 units and the last, 0.4, for 2.
    d->heights = {0, 0, 0, 0, 1, 0, 0, 0, 0.4f};
    d->alphamapResolution = 2;
    d->alphamapLayers = 3;
    // Three weights per cell with x running fastest, so cell (1, 0) owns entries 3 to 5, which are
    // 0, 1, 0.
    d->alphamaps = {1, 0, 0, 0, 1, 0, 0, 0.5f, 0.5f, 0.2f, 0.3f, 0.5f};
    LoadContext ctx;
    EXPECT_TRUE(d->Validate(ctx)) << (ctx.errors.empty() ? "" : ctx.errors.front());
    return d;
}

class TerrainTest : public PhysicsTest {
protected:
    Terrain& PlaceTerrain(std::shared_ptr<TerrainData> data) {
        Object& o = Make("Ground", kCorner);
        auto* terrain = o.AddComponent<Terrain>();
        // The data is in place before the collider joins the object.
        terrain->terrainData = std::move(data);
        o.AddComponent<TerrainCollider>();
        return *terrain;
    }
};

TEST_F(TerrainTest, SampleHeightFollowsTheColliderTriangles) {
    Terrain& terrain = PlaceTerrain(SmallData());
    // Heights are relative to the terrain's own base: the peak reads 5 although it lies at y = 7
    // in the world.
    EXPECT_FLOAT_EQ(terrain.SampleHeight({105, 0, 55}), 5);
    EXPECT_FLOAT_EQ(terrain.SampleHeight({110, 0, 60}), 2);
    // This is 0.75 of the way across the first cell on both axes. The diagonal joins the two
    // corners at height 0, so the upper triangle gives 1 - 0.25 - 0.25 = 0.5 of 5. A split the
    // other way would give 3.75.
    EXPECT_FLOAT_EQ(terrain.SampleHeight({103.75f, 0, 53.75f}), 2.5f);  // across the cell's diagonal
    EXPECT_FLOAT_EQ(terrain.SampleHeight({80, 0, 55}), 0);              // off the terrain: its edge
    EXPECT_EQ(Terrain::activeTerrain(), &terrain);

    std::mt19937 random(3);
    // Keeps the points off the outer edge, where a ray could miss the collider.
    std::uniform_real_distribution<float> across(0.1f, 9.9f);
    for (int i = 0; i < 50; ++i) {
        const Vector3 at(kCorner.x + across(random), 0, kCorner.z + across(random));
        auto hit = physics.Raycast({at.x, 30, at.z}, {0, -1, 0});
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.y, kCorner.y + terrain.SampleHeight(at), 1e-3f) << at.x << " " << at.z;
        // The steepest triangles rise 1 per unit along both x and z, which makes normal.y 1 /
        // sqrt(3), about 0.58.
        EXPECT_GT(hit->normal.y, 0.3f);
    }
    // Solid from above only.
    EXPECT_FALSE(physics.Raycast({103, -10, 52}, {0, 1, 0}));
}

TEST_F(TerrainTest, BodiesComeToRestOnTheHeightfield) {
    PlaceTerrain(SmallData());
    // Lands at (0.8, 0.8) from the corner, on the flat triangle of the first cell, so it comes to
    // rest one radius above the base instead of rolling.
    Rigidbody& ball = Ball("Ball", {100.8f, 6, 50.8f});
    Steps(100);
    EXPECT_NEAR(ball.transform().position().y, kCorner.y + 0.5f, 0.05f);
}

TEST_F(TerrainTest, SurfaceHelperReadsTheSplatCellUnderThePoint) {
    const auto data = SmallData();
    struct Case {
        Vector3 at;
        std::vector<float> mix;
        int main;
    };
    // Each cell is 5 units wide: (106, 51) is (6, 1) from the corner and falls in cell (1, 0). The
    // last case lies before the corner and is held to cell (0, 0).
    for (const Case& c : {Case{{101, 0, 51}, {1, 0, 0}, 0}, Case{{106, 0, 51}, {0, 1, 0}, 1},
                          Case{{101, 0, 56}, {0, 0.5f, 0.5f}, 1},  // equal weights: the first wins
                          Case{{109.9f, 0, 59.9f}, {0.2f, 0.3f, 0.5f}, 2},
                          Case{{110, 0, 60}, {0.2f, 0.3f, 0.5f}, 2},  // the far edge reads the last cell
                          Case{{90, 0, 40}, {1, 0, 0}, 0}}) {
        EXPECT_EQ(SurfaceHelper::GetTextureMix(c.at, kCorner, *data), c.mix) << c.at.x << " " << c.at.z;
        EXPECT_EQ(SurfaceHelper::GetMainTexture(c.at, kCorner, *data), c.main) << c.at.x << " " << c.at.z;
    }
    Terrain& terrain = PlaceTerrain(data);
    // These overloads take the corner and the data from the placed terrain and must agree with the
    // ones above.
    EXPECT_EQ(SurfaceHelper::GetMainTexture({106, 0, 51}, terrain), 1);
    EXPECT_EQ(SurfaceHelper::GetTextureMix({106, 0, 51}, terrain), (std::vector<float>{0, 1, 0}));
}

TEST_F(TerrainTest, RecipesFillHeightsAndLayers) {
    TerrainData d;
    d.size = {64, 10, 64};
    d.heightmapResolution = 17;
    d.heightRecipe = {{0.2f, {0.5f, 0}, 0, 0.05f, 1, 1}, {0, {0, 0}, 0.05f, 0.1f, 3, 9}};
    d.alphamapResolution = 8;
    d.alphamapLayers = 3;
    // Each band gives a layer the heights between two fractions. Without noise, x = 1 is at about
    // 0.21 and falls to layer 0, while x = 63 is at about 0.69 and falls to layer 2.
    d.layerBands = {{0, 0, 0.3f}, {1, 0.3f, 0.55f}, {2, 0.55f, 1}};
    LoadContext ctx;
    // Validation also does the generating: the heights and splat weights read below don't exist
    // before this call.
    ASSERT_TRUE(d.Validate(ctx));
    ASSERT_EQ(d.heights.size(), 17u * 17u);
    EXPECT_NEAR(d.GetHeight(0, 8), 2, 0.6f);   // 0.2 of the height, give or take the noise
    EXPECT_NEAR(d.GetHeight(16, 8), 7, 0.6f);  // 0.7 at the far side
    for (float h : d.heights) EXPECT_TRUE(h >= 0 && h <= 1);
    EXPECT_EQ(SurfaceHelper::GetMainTexture({1, 0, 32}, {0, 0, 0}, d), 0);
    EXPECT_EQ(SurfaceHelper::GetMainTexture({63, 0, 32}, {0, 0, 0}, d), 2);

    TerrainData again = d;
    // The copy carries a recipe and heights together, which is refused when the heights were
    // listed by hand. Generated heights must therefore not count as listed.
    ASSERT_TRUE(again.Validate(ctx));  // validating again regenerates the same
    EXPECT_EQ(again.heights, d.heights);
    again.heightRecipe[1].seed = 10;
    ASSERT_TRUE(again.Validate(ctx));
    // One changed seed is enough to alter the noise.
    EXPECT_NE(again.heights, d.heights);
}

TEST_F(TerrainTest, ValidationNamesTheWrongField) {
    struct Case {
        std::function<void(TerrainData&)> spoil;
        std::string error;
    };
    // Each entry breaks one thing in otherwise valid data and gives the message it must cause. In
    // the alphamaps case, entry 4 is the middle weight of cell (1, 0), whose sum drops to 0.5.
    const std::vector<Case> cases = {
        {[](TerrainData& d) { d.heights.pop_back(); }, "heights: expected 9 samples (3 x 3), got 8"},
        {[](TerrainData& d) { d.heights[4] = 1.5f; }, "heights: sample 4 is 1.5, outside 0..1"},
        {[](TerrainData& d) { d.heightRecipe.emplace_back(); },
         "heightRecipe: list heights or give a recipe, not both"},
        {[](TerrainData& d) { d.alphamaps[4] = 0.5f; }, "alphamaps: cell (1, 0): weights must be 0..1 and add up to 1"},
        {[](TerrainData& d) {
             // The listed weights go first, so that the band is what gets checked.
             d.alphamaps.clear();
             d.layerBands = {{3, 0, 1}};
         },
         "layerBands: band 0: layer 3 is not one of the 3 layers"},
        {[](TerrainData& d) { d.size.y = 0; }, "size: width, height and length must be above 0"},
    };
    for (const Case& c : cases) {
        // Filled in by hand because SmallData returns data that has already been through Validate.
        TerrainData d;
        d.size = {10, 5, 10};
        d.heightmapResolution = 3;
        d.heights = {0, 0, 0, 0, 1, 0, 0, 0, 0.4f};
        d.alphamapResolution = 2;
        d.alphamapLayers = 3;
        d.alphamaps = {1, 0, 0, 0, 1, 0, 0, 0.5f, 0.5f, 0.2f, 0.3f, 0.5f};
        c.spoil(d);
        LoadContext ctx;
        ctx.file = "resources/Ground.json";
        EXPECT_FALSE(d.Validate(ctx)) << c.error;
        ASSERT_FALSE(ctx.errors.empty()) << c.error;
        // The message must name the file and then the field, and it must be the first error
        // reported.
        EXPECT_NE(ctx.errors.front().find("resources/Ground.json: " + c.error), std::string::npos)
            << ctx.errors.front();
    }
}

TEST_F(TerrainTest, PhysicsComponentsLoadFromContent) {
    // Makes the component types known by name, which the scene file below relies on.
    RegisterPhysicsComponents();
    const tf_test::TempFolder folder("tf_physics_");
    const auto& dir = folder.path();
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "resources");
    // Opening a file doesn't create its folders, hence the calls above. The stream is a temporary,
    // so the text is written out and the file closed by the end of the statement.
    auto write = [&](const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; };
    write("build.json", R"({"scenes": ["Field"]})");
    // An offset of 0.5 on a height of 4 makes a flat field at y = 2, and the band from 0.4 to 0.6
    // covers it with layer 1.
    write("resources/Ground.json", R"({"type": "TerrainData", "size": [20, 4, 20], "heightmapResolution": 5,
        "heightRecipe": [{"offset": 0.5}], "alphamapResolution": 4, "alphamapLayers": 2,
        "layerBands": [{"layer": 1, "minHeight": 0.4, "maxHeight": 0.6}]})");
    write("scenes/Field.json", R"({"objects": [
        {"name": "Ground", "position": [0, 0, 0],
         "components": [{"type": "Terrain", "terrainData": "Ground"}, {"type": "TerrainCollider"}]},
        {"name": "Crate", "position": [5, 6, 5], "layer": 13,
         "components": [{"type": "Rigidbody", "mass": 3, "drag": 0.5, "angularDrag": 0, "useGravity": true,
                         "isKinematic": false, "constraints": 112},
                        {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [1, 1, 1]}]},
        {"name": "Zone", "position": [15, 2, 15],
         "components": [{"type": "SphereCollider", "radius": 2, "center": [0, 0, 0], "isTrigger": true}]},
        {"name": "Post", "position": [10, 2, 10],
         "components": [{"type": "CapsuleCollider", "radius": 0.4, "height": 3, "direction": 2,
                         "center": [0, 1, 0]}]},
        {"name": "Ramp", "position": [2, 2, 15],
         "components": [{"type": "MeshCollider", "vertices": [[0, 0, 0], [0, 1, 2], [2, 0, 0]],
                         "indices": [0, 1, 2]}]}
    ]})");
    {
        ContentLibrary library(world, dir);
        world.SetSceneSource(&library);
        ASSERT_TRUE(world.LoadSceneNow("Field"));

        auto* crate = world.Find("Crate")->GetComponent<Rigidbody>();
        ASSERT_NE(crate, nullptr);
        EXPECT_FLOAT_EQ(crate->mass(), 3);
        EXPECT_FLOAT_EQ(crate->drag(), 0.5f);
        // The file gives this as the number 112.
        EXPECT_EQ(crate->constraints(), RigidbodyConstraints::FreezeRotation);
        EXPECT_TRUE(world.Find("Zone")->GetComponent<SphereCollider>()->isTrigger());
        EXPECT_EQ(world.Find("Post")->GetComponent<CapsuleCollider>()->direction(), 2);
        EXPECT_EQ(world.Find("Ramp")->GetComponent<MeshCollider>()->indices().size(), 3u);
        auto* terrain = world.Find("Ground")->GetComponent<Terrain>();
        ASSERT_TRUE(terrain->terrainData);
        EXPECT_EQ(terrain->terrainData->name, "Ground");
        EXPECT_EQ(SurfaceHelper::GetMainTexture({3, 0, 3}, *terrain), 1);

        auto ground = physics.Raycast({3, 10, 3}, {0, -1, 0}, 100);
        ASSERT_TRUE(ground);
        EXPECT_EQ(ground->gameObject().name(), "Ground");
        EXPECT_NEAR(ground->point.y, 2, 1e-3f);
        // The centre offset lifts the capsule to y = 3, and direction 2 lays it along z, where the
        // ray meets its rounded end.
        EXPECT_EQ(physics.Raycast({10, 3, 13}, {0, 0, -1}, 100)->gameObject().name(), "Post");
        // At this spot the ramp is 0.25 above the field, so the ray from above meets it first.
        EXPECT_EQ(physics.Raycast({3, 10, 15.5f}, {0, -1, 0}, 100)->gameObject().name(), "Ramp");

        Steps(100);
        // The box is centred 0.5 above the object's origin and is 1 high, so its underside is
        // level with the origin and the crate rests at y = 2.
        EXPECT_NEAR(world.Find("Crate")->transform().position().y, 2, 0.03f);
        EXPECT_EQ(physics.OverlapSphere({5, 2.5f, 5}, 0.2f, LayerBit(13)).size(), 1u);
        world.SetSceneSource(nullptr);  // the library goes with this block; the world outlives it
    }
}

}  // namespace
}  // namespace phystest
