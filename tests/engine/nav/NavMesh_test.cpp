// Queries on real Recast/Detour meshes built from small triangle geometry.
#include "NavTestSupport.h"

#include "engine/core/Random.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace {

using namespace engine;
using navtest::FloorWithWall;
using navtest::SmallSettings;

// Builds the data and then the mesh, and records the reason if either step fails. It returns a
// value, so it can only use the EXPECT macros; on failure it returns null, and callers have to
// assert the result before using it.
std::unique_ptr<NavMesh> Make(const NavGeometry& g) {
    auto built = NavMeshBuilder::Build(g, SmallSettings());
    EXPECT_TRUE(built.data) << built.error;
    std::string error;
    auto mesh = built.data ? NavMesh::Create(*built.data, &error) : nullptr;
    EXPECT_TRUE(mesh) << error;
    return mesh;
}

class NavMeshQueries : public ::testing::Test {
protected:
    // Built again for each test, so a test that changed its mesh could not affect another.
    std::unique_ptr<NavMesh> mesh = Make(FloorWithWall());
};

TEST_F(NavMeshQueries, PathGoesRoundTheWall) {
    ASSERT_TRUE(mesh);
    const NavMeshPath path = mesh->CalculatePath({-5, 0, 0}, {5, 0, 0});
    ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
    // Start and end alone would be a straight line through the wall, so a way round needs at least
    // one more corner.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, -5, 0.01f);
    EXPECT_NEAR(path.corners.back().x, 5, 0.01f);
    // The wall ends at |z| = 7 and the mesh keeps the agent radius from it.
    for (const Vector3& c : path.corners)
        if (std::abs(c.x) < 1.3f) {
            EXPECT_GT(std::abs(c.z), 7.0f);
        }
    // The shortest way round has two legs of sqrt(25 + 56.25), about 9.01 each, so about 18.03 in
    // all. With 0.5 of slack the path has to exceed 17.5, where the blocked straight line would be
    // 10.
    EXPECT_GT(path.Length(), 2 * std::sqrt(5.0f * 5.0f + 7.5f * 7.5f) - 0.5f);
}

TEST_F(NavMeshQueries, SamplePositionFindsTheNearestGroundWithinReach) {
    ASSERT_TRUE(mesh);
    // The probe hangs 1.5 above the floor, so x and z have to stay as given and the distance is
    // all height. The wider tolerance in y allows for the height steps of the voxel grid.
    auto above = mesh->SamplePosition({3, 1.5f, 2}, 2);
    ASSERT_TRUE(above);
    EXPECT_NEAR(above->position.x, 3, 0.01f);
    EXPECT_NEAR(above->position.y, 0, 0.25f);
    EXPECT_NEAR(above->position.z, 2, 0.01f);
    EXPECT_NEAR(above->distance, 1.5f, 0.25f);

    auto beside = mesh->SamplePosition({12, 0, 0}, 3);  // the floor ends at 10, less the radius
    ASSERT_TRUE(beside);
    // From x = 12 the edge near 9.2 is about 2.8 away, just inside the reach of 3.
    EXPECT_NEAR(beside->position.x, 9.2f, 0.3f);

    // The edge is almost 6 away here and the reach is only 2, so the result is empty instead of
    // the nearest point anywhere.
    EXPECT_FALSE(mesh->SamplePosition({15, 0, 0}, 2));
    EXPECT_FALSE(mesh->SamplePosition({0, 1.5f, 0}, 0.5f));  // inside the wall
}

TEST_F(NavMeshQueries, RaycastStopsAtTheWallAndPassesBesideIt) {
    ASSERT_TRUE(mesh);
    // A result means the line was stopped; an empty one means it ran clear to its end.
    auto blocked = mesh->Raycast({-5, 0, 0}, {5, 0, 0});
    ASSERT_TRUE(blocked);
    // The wall's face is at x = -0.5 and the mesh ends an agent radius before it, near -1. From -5
    // that is a distance of 4.
    EXPECT_NEAR(blocked->position.x, -1.0f, 0.3f);
    EXPECT_NEAR(blocked->distance, 4.0f, 0.3f);
    // The wall ends at z = 7, so a line along z = 8.5 passes it even with the radius added.
    EXPECT_FALSE(mesh->Raycast({-5, 0, 8.5f}, {5, 0, 8.5f}));
    auto offMesh = mesh->Raycast({50, 0, 0}, {5, 0, 0});
    ASSERT_TRUE(offMesh);
    // A start off the mesh counts as blocked at once, at distance 0, and must not be mistaken for
    // a clear line.
    EXPECT_EQ(offMesh->distance, 0);
}

TEST_F(NavMeshQueries, UnreachableTargetGivesAPartialPath) {
    NavGeometry g = FloorWithWall();
    g.AddBox({30, -0.5f, 0}, {6, 1, 6}, NavArea::Walkable, Matrix4(1.0f));  // an island
    auto withIsland = Make(g);
    ASSERT_TRUE(withIsland);
    const NavMeshPath path = withIsland->CalculatePath({-5, 0, 0}, {30, 0, 0});
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    ASSERT_FALSE(path.corners.empty());
    // A partial path leads to the reachable point nearest the target, here the floor's edge facing
    // the island, which begins at x = 27.
    EXPECT_NEAR(path.corners.back().x, 9.2f, 0.3f);
    // At x = 60 there is no mesh near the target at all, since the island ends at 33, so the
    // result is Invalid and not Partial.
    EXPECT_EQ(withIsland->CalculatePath({-5, 0, 0}, {60, 0, 0}).status, NavMeshPathStatus::Invalid);
}

// The island is taken out for a seed on the floor and kept for one on the island; without a seed
// on the mesh nothing is taken out.
TEST_F(NavMeshQueries, KeepingWhatASeedReachesTakesTheRestOutOfEveryQuery) {
    NavGeometry g = FloorWithWall();
    g.AddBox({30, -0.5f, 0}, {6, 1, 6}, NavArea::Walkable, Matrix4(1.0f));
    struct Case {
        Vector3 seed;
        bool floorKept, islandKept;
    };
    // The third seed, at z = 90, lies far off both pieces of ground.
    for (const Case& c : {Case{{-5, 0, 0}, true, false}, Case{{30, 0, 0}, false, true}, Case{{0, 0, 90}, true, true}}) {
        // KeepReachableFrom changes the mesh it is called on, so each case needs a fresh one.
        auto m = Make(g);
        ASSERT_TRUE(m);
        const int taken = m->KeepReachableFrom({c.seed});
        // The count has to be positive exactly when one of the two pieces is lost.
        EXPECT_EQ(taken > 0, !(c.floorKept && c.islandKept));
        EXPECT_EQ(m->SamplePosition({-5, 0, 0}, 0.5f).has_value(), c.floorKept);
        EXPECT_EQ(m->SamplePosition({30, 0, 0}, 0.5f).has_value(), c.islandKept);
        // Detour draws a tile first, so a draw on a tile with nothing left finds nothing.
        Random::InitState(3);
        for (int i = 0; i < 50; ++i) {
            const auto p = m->FindRandomPoint();
            if (p) {
                // The floor ends at x = 10 and the island starts at 27, so x > 20 tells which of
                // them a point lies on.
                EXPECT_TRUE(p->x > 20 ? c.islandKept : c.floorKept) << p->x;
            }
        }
    }
}

TEST_F(NavMeshQueries, RandomPointsLieOnTheMeshAndFollowTheSeed) {
    ASSERT_TRUE(mesh);
    Random::InitState(7);
    std::vector<Vector3> first;
    for (int i = 0; i < 20; ++i) {
        auto p = mesh->FindRandomPoint();
        ASSERT_TRUE(p);
        // The reach is only 0.1, so a point drawn off the surface finds nothing or fails the
        // distance check.
        auto onMesh = mesh->SamplePosition(*p, 0.1f);
        ASSERT_TRUE(onMesh);
        EXPECT_LT(onMesh->distance, 0.05f);
        first.push_back(*p);
    }
    // The same seed has to replay the same points in the same order, compared exactly. This holds
    // only if FindRandomPoint draws from the engine's Random.
    Random::InitState(7);
    for (const Vector3& p : first) EXPECT_EQ(mesh->FindRandomPoint(), p);
}

TEST(NavMeshBuild, GroundInsideBoxesIsNotMeshButTheirWalkableTopsAre) {
    NavGeometry g;
    const Matrix4 identity(1.0f);
    g.AddBox({0, -0.5f, 0}, {30, 1, 30}, NavArea::Walkable, identity);
    g.AddBox({6, 2, 6}, {8, 4, 8}, NavArea::NotWalkable, identity);
    // The rotation applies first, about the cube's own centre, and the move second. With its
    // centre at y = 3 and a half height of 3 it stands on the floor, its top at y = 6.
    g.AddBox({0, 0, 0}, {6, 6, 6}, NavArea::Walkable,
             glm::translate(identity, Vector3(-6, 3, -6)) * glm::mat4_cast(Euler(0, 30, 0)));
    auto mesh = Make(g);
    ASSERT_TRUE(mesh);
    // Both probes start at ground level in the middle of a box. The sides are 4 and 3 away and the
    // reach is 2.5, so a hit could only be ground left under the box.
    EXPECT_FALSE(mesh->SamplePosition({6, 0, 6}, 2.5f));
    EXPECT_FALSE(mesh->SamplePosition({-6, 0, -6}, 2.5f));
    // Half a unit above the cube's top and within reach of it, so the top of a walkable box is
    // ground even though its inside is not.
    auto roof = mesh->SamplePosition({-6, 6.5f, -6}, 1);
    ASSERT_TRUE(roof);
    EXPECT_NEAR(roof->position.y, 6, 0.25f);
    EXPECT_TRUE(mesh->SamplePosition({12, 0, 0}, 0.5f));
}

TEST(NavMeshBuild, SameBytesWhateverTheThreadCount) {
    NavGeometry g = FloorWithWall();
    g.AddHeightfield({0, 0.5f, 1, 0, 0.3f, 0.8f, 0.2f, 0.1f, 0}, 3, 3, {10, 10}, NavArea::Walkable,
                     glm::translate(Matrix4(1.0f), Vector3(-15, 0, -15)));
    NavMeshSettings s = SmallSettings();
    // Smaller tiles split the same ground into more of them, which gives several threads something
    // to share.
    s.tileSize = 16;
    auto one = NavMeshBuilder::Build(g, s, 1);
    auto four = NavMeshBuilder::Build(g, s, 4);
    ASSERT_TRUE(one.data && four.data);
    EXPECT_GT(one.data->tiles.size(), 4u);
    // Compares the tiles in order as well as in content, so the result must not depend on which
    // thread finishes first.
    EXPECT_EQ(one.data->tiles, four.data->tiles);
}

TEST(NavMeshBuild, ReportsWhyItCannotBuild) {
    // This input has triangles but none that may be walked on, so it has to fail later than the
    // empty one and with another message.
    const NavGeometry wallOnly = [] {
        NavGeometry g;
        g.AddBox({0, 1, 0}, {2, 2, 2}, NavArea::NotWalkable, Matrix4(1.0f));
        return g;
    }();
    const NavGeometry downward = [] {
        NavGeometry g;  // wound the wrong way: faces down
        // (4, 0, 0) × (0, 0, 4) points along -Y, so the triangle's face is turned away from anyone
        // standing on it.
        g.AddTriangles({{0, 0, 0}, {4, 0, 0}, {0, 0, 4}}, {0, 1, 2}, NavArea::Walkable, Matrix4(1.0f));
        return g;
    }();
    NavMeshSettings zeroCell = SmallSettings();
    zeroCell.cellSize = 0;
    const struct {
        const char* name;
        NavGeometry geometry;
        NavMeshSettings settings;
        const char* error;
    } cases[] = {
        {"empty", NavGeometry{}, SmallSettings(), "no geometry"},
        {"bad settings", FloorWithWall(), zeroCell, "cellSize"},
        {"nothing walkable", wallOnly, SmallSettings(), "walkable"},
        {"facing down", downward, SmallSettings(), "walkable"},
    };
    for (const auto& c : cases) {
        auto r = NavMeshBuilder::Build(c.geometry, c.settings);
        EXPECT_FALSE(r.data) << c.name;
        // Looks for a key word only, so the messages can be reworded as long as they still name
        // the cause.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
    }
}

}  // namespace
