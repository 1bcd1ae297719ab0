/*
 * Checks the path from a terrain's heights and layer weights to what is drawn: the mesh, the splat
 * map and the height read back under a world point. Most tests start from the small hand-written
 * ramp, so their expected numbers follow from its tables and change with them. The others take a
 * generated surface, or one that the renderer gets from the physics terrain on the same object,
 * and compare the two sides.
 */
#include "engine/physics/Terrain.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/TerrainRenderer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TerrainSurface Ramp() {
    // 3 x 3 heights rising along +X, two layers: the left half layer 0, the right half layer 1.
    TerrainSurface s;
    // Heights run row by row with x fastest and are shares of size.y: entry 5 is the last column
    // of the middle row, and a height of 0.5 stands 2 units high.
    s.resolution = 3;
    s.size = {10, 4, 10};
    s.heights = {0, 0.5f, 1, 0, 0.5f, 1, 0, 0.5f, 1};
    s.alphamapResolution = 2;
    s.layerCount = 2;
    // The layers of one sample lie side by side, so 2 x 2 samples of 2 layers need 8 numbers. They
    // read as (1,0) (0,1) for the first row and the same for the second.
    s.weights = {1, 0, 0, 1, 1, 0, 0, 1};
    return s;
}

TEST(TerrainTest, MeshFollowsTheHeightsAndCarriesTheLayerWeights) {
    const auto mesh = BuildTerrainMesh(Ramp());
    ASSERT_EQ(mesh->vertices().size(), 9u);
    // 2 x 2 cells between the 3 x 3 points, two triangles each, three indices a triangle.
    EXPECT_EQ(mesh->indices().size(), 24u);
    const MeshVertex& corner = mesh->vertices()[8];
    EXPECT_EQ(corner.position, Vector3(10, 4, 10));
    // Two layers fill only the first two components; the rest stay zero.
    EXPECT_EQ(mesh->vertices()[0].weights, Vector4(1, 0, 0, 0));
    EXPECT_EQ(corner.weights, Vector4(0, 1, 0, 0));
    // A slope rising toward +X leans its normals toward -X.
    EXPECT_LT(mesh->vertices()[4].normal.x, 0);
    EXPECT_GT(mesh->vertices()[4].normal.y, 0);
}

TEST(TerrainTest, SplatMapHoldsTheWeightsOfEachSampleAndTheMottleAtItsPoint) {
    TerrainSurface s = Ramp();
    s.layerCount = 4;
    // Four samples of four layers, with sums 2, 2, 3 and 2. Normalised they are (1,0,0,0),
    // (0.5,0.5,0,0), (0,0,0,1) and (0,0,0.5,0.5). Colour holds the first three layers, so the
    // fourth is 1 - r - g - b; alpha is left for the mottle.
    s.weights = {2, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 3, 0, 0, 1, 1};  // normalised on the way
    const auto rgb = [](const Color& c) { return Vector3(c.r, c.g, c.b); };
    // A detail texture of two columns: green 0 on the left, 1 on the right.
    const auto detail = Texture::FromPixels(2, 1, {0, 0, 0, 255, 0, 255, 0, 255}, "Detail");
    // The 10-unit ground repeats it every 10 units: the samples at x 2.5 and 7.5 fall on each column.
    const auto map = BuildSplatMap(s, detail.get(), 10);
    ASSERT_EQ(map->width(), 2);
    ASSERT_EQ(map->height(), 2);
    EXPECT_EQ(rgb(map->GetPixel(0, 0)), Vector3(1, 0, 0));
    EXPECT_NEAR(map->GetPixel(1, 0).r, 0.5f, 0.01f);
    EXPECT_NEAR(map->GetPixel(1, 0).g, 0.5f, 0.01f);
    EXPECT_EQ(rgb(map->GetPixel(0, 1)), Vector3(0, 0, 0)) << "the fourth layer takes all that is left";
    EXPECT_NEAR(map->GetPixel(1, 1).b, 0.5f, 0.01f);
    EXPECT_EQ(map->GetPixel(0, 0).a, 0);
    EXPECT_EQ(map->GetPixel(1, 0).a, 1);
    // Without a detail texture the mottle is even, and without layers the first covers everything.
    EXPECT_NEAR(BuildSplatMap(s)->GetPixel(1, 1).a, 0.5f, 0.01f);
    s.layerCount = 0;
    s.weights.clear();
    const Color bare = BuildSplatMap(s)->GetPixel(0, 0);
    EXPECT_EQ(rgb(bare), Vector3(1, 0, 0));
    EXPECT_NEAR(bare.a, 0.5f, 0.01f);
}

TEST(TerrainTest, AnInvalidSurfaceGivesAnEmptyMesh) {
    TerrainSurface s = Ramp();
    // Eight heights no longer fill 3 x 3. The builder still returns a mesh object, one without
    // indices, so a caller can use it without a null check.
    s.heights.pop_back();
    EXPECT_FALSE(s.valid());
    EXPECT_TRUE(BuildTerrainMesh(s)->indices().empty());
}

TEST(TerrainTest, GeneratedTerrainIsFlatInTheMiddleWithNormalisedWeights) {
    TerrainNoise noise;
    noise.resolution = 65;
    noise.flatRadius = 40;
    noise.flatHeight = 0.25f;
    const TerrainSurface s = GenerateTerrain(noise);
    ASSERT_TRUE(s.valid());
    // HeightAt takes shares of the side, not world units. The second point lies off the centre, so
    // the middle must be flat over an area and not just at one point.
    EXPECT_NEAR(s.HeightAt(0.5f, 0.5f), 0.25f, 1e-5f);
    EXPECT_NEAR(s.HeightAt(0.6f, 0.45f), 0.25f, 1e-5f);
    for (float x : {0.0f, 0.3f, 0.9f}) {
        const Vector4 w = s.WeightsAt(x, 0.1f);
        EXPECT_NEAR(w.x + w.y + w.z + w.w, 1, 1e-4f);
    }
    // The start values are the wrong way round so that the first height within 0..1 replaces both.
    float lowest = 1, highest = 0;
    for (float h : s.heights) {
        lowest = std::min(lowest, h);
        highest = std::max(highest, h);
    }
    EXPECT_GT(highest - lowest, 0.2f) << "hills around the flat middle";
}

TEST(TerrainTest, RendererSamplesTheGroundUnderAWorldPoint) {
    Log::SetConsole(false);
    World world;
    Object& o = world.CreateObject("Terrain");
    // The 10 x 10 ground starts at its object's position, so it covers -5..5 in world x and z.
    o.transform().SetPosition({-5, 1, -5});
    auto* t = o.AddComponent<TerrainRenderer>();
    t->SetSurface(Ramp());
    EXPECT_NEAR(t->SampleHeight({-5, 0, 0}), 1, 1e-5f);
    // x 2.5 is 7.5 units from the left edge, a share of 0.75, which gives 0.75 * 4 plus the
    // object's own height of 1. The y of the point asked for plays no part.
    EXPECT_NEAR(t->SampleHeight({2.5f, 7, 0}), 1 + 0.75f * 4, 1e-5f);
    // A point beyond the ground takes the height of the nearest edge: 1 + 1 * 4.
    EXPECT_NEAR(t->SampleHeight({100, 0, 0}), 5, 1e-5f);
}

TEST(TerrainTest, DrawsThePhysicsTerrainOnItsObject) {
    Log::SetConsole(false);
    auto data = std::make_shared<TerrainData>();
    data->size = {40, 10, 40};
    data->heightmapResolution = 17;
    data->heightRecipe = {{0.1f, {0.5f, 0.2f}, 0.1f, 0.1f, 2, 3}};
    data->alphamapResolution = 8;
    data->alphamapLayers = 2;
    data->layerBands = {{1, 0.4f, 1}};
    LoadContext ctx;
    ASSERT_TRUE(data->Validate(ctx));

    World world;
    Object& o = world.CreateObject("Ground");
    o.transform().SetPosition({-20, 2, -20});
    auto* terrain = o.AddComponent<Terrain>();
    terrain->terrainData = data;
    auto* r = o.AddComponent<TerrainRenderer>();
    // SetSurface is not called here: the surface comes from the terrain beside the renderer, and
    // it is there without a world step.
    ASSERT_TRUE(r->surface().valid());
    EXPECT_EQ(r->size, data->size);
    EXPECT_EQ(r->mesh()->vertices().size(), 17u * 17u);
    // The physics side leaves out the object's height of 2, the renderer includes it. With 17
    // points over 40 units the grid step is 2.5, so the outer two points also test heights between
    // grid points.
    for (const Vector3 p : {Vector3(-13.3f, 0, 4.1f), Vector3(0, 0, 0), Vector3(17.9f, 0, -19)})
        EXPECT_NEAR(r->SampleHeight(p), 2 + terrain->SampleHeight(p), 1e-4f);
    // The splat layers come along: the high corner is painted with layer 1.
    EXPECT_EQ(r->surface().WeightsAt(0.99f, 0.99f), Vector4(0, 1, 0, 0));
}

}  // namespace
