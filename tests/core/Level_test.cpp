/*
 * Writes a small battle scene to a temporary folder and checks how faults in its layout are
 * reported. Layout builds the JSON, a test damages it, and WriteScene saves it beside a ground to
 * stand on, so edits have to come before that call. A ContentLibrary of the test's own then reads
 * the folder. Missing points and wrong values already stop CreateScene, while a misplaced point
 * loads and is found when CheckNavigation compares it with the mesh.
 */
#include "core/Level.h"
#include "engine/nav/NavigationSystem.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

#include <fstream>

namespace tf::testing {
namespace {

namespace fs = std::filesystem;
using engine::Json;

// A battle scene of its own: walkable ground 40 units across and one layout with `counts`
// points per list, set out in rows on the ground.
class LevelTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        fs::create_directories(folder.path() / "scenes");
        std::ofstream(folder.path() / "build.json") << R"({"scenes": ["Battle"]})";
    }

    // Lists take rows 3 units apart along z in the map's key order, where capitals sort first:
    // with Enough(), HostageList lies at z -5 and team2SpawnPoint, the sixth, at -5 + 3 * 5 = 10.
    // Nine points in a row reach from x -12 to 12, still on the ground.
    static Json Layout(const std::map<std::string, int>& counts) {
        Json points = Json::array();
        Json level = {{"type", "Level"}, {"playerPoint", "Layouts/Level1/P"}};
        points.push_back({{"name", "P"}, {"position", {0, 0, -10}}});
        int row = 0;
        for (const auto& [list, n] : counts) {
            level[list] = Json::array();
            for (int i = 0; i < n; ++i) {
                const std::string name = list + std::to_string(i);
                points.push_back({{"name", name}, {"position", {-12 + 3 * i, 0, -5 + 3 * row}}});
                level[list].push_back("Layouts/Level1/" + name);
            }
            ++row;
        }
        return {{"name", "Level1"}, {"active", false}, {"components", {level}}, {"children", points}};
    }
    // Nine enemy points and three hostage points are exactly the least the load errors ask for, so
    // one fewer in either list fails.
    static std::map<std::string, int> Enough() {
        return {{"spawnEnemyPoint", 9}, {"bombPoint", 2},   {"team1SpawnPoint", 5},
                {"team2SpawnPoint", 4}, {"HostageList", 3}, {"TankSpawnPoint", 3}};
    }
    // Names are list plus index and therefore unique, so at most one point takes the moved value;
    // an unknown name changes nothing.
    static void Move(Json& layout, const std::string& point, Json position) {
        for (auto& p : layout["children"])
            if (p["name"] == point) p["position"] = std::move(position);
    }
    void WriteScene(const Json& layout) {
        // The box is centred half a unit down and one unit high, so its top is at y 0, where the
        // points lie, and its edges are 20 units from the middle.
        const Json ground = {{"type", "NavMeshSurface"},
                             {"collectObjects", 0},
                             {"boxes", {{{"center", {0, -0.5, 0}}, {"size", {40, 1, 40}}}}}};
        const Json scene = {
            {"objects",
             {{{"name", "Ground"}, {"components", {ground}}}, {{"name", "Layouts"}, {"children", {layout}}}}}};
        std::ofstream(folder.path() / "scenes" / "Battle.json") << scene.dump();
    }

    tf_test::TempFolder folder{"tf_level_"};
};

TEST_F(LevelTest, ALayoutShortOfPointsFailsToLoadNamingFileAndField) {
    auto counts = Enough();
    counts["spawnEnemyPoint"] = 8;
    counts.erase("HostageList");
    Json layout = Layout(counts);
    layout["components"][0]["playerPoint"] = nullptr;
    // A null entry keeps the list two long, so the error names the entry and not the count.
    layout["components"][0]["bombPoint"][1] = nullptr;
    layout["components"][0]["dayHour"] = 24;
    WriteScene(layout);
    engine::ContentLibrary library(*world, folder.path());
    EXPECT_FALSE(library.CreateScene(*world, "Battle", 1));
    EXPECT_THAT(library.lastErrors(),
                ::testing::UnorderedElementsAre(
                    "scenes/Battle.json: Layouts/Level1 Level.playerPoint: no point",
                    "scenes/Battle.json: Layouts/Level1 Level.bombPoint[1]: no point",
                    "scenes/Battle.json: Layouts/Level1 Level.spawnEnemyPoint: 8 points; a layout needs at least 9",
                    "scenes/Battle.json: Layouts/Level1 Level.HostageList: 0 points; a layout needs at least 3",
                    "scenes/Battle.json: Layouts/Level1 Level.dayHour: an hour of the day is below 24"));
}

TEST_F(LevelTest, APointOffTheNavigationMeshIsNamed) {
    Json layout = Layout(Enough());
    Move(layout, "spawnEnemyPoint4", {0, 0, 30});  // past the ground's edge
    Move(layout, "HostageList1", {0, 3, 0});       // floating above it
    WriteScene(layout);
    engine::ContentLibrary library(*world, folder.path());
    world->SetSceneSource(&library);
    ASSERT_TRUE(world->LoadSceneNow("Battle"));
    Frames(1);
    const engine::NavMesh* mesh = engine::NavigationSystem::Of(*world).navMesh();
    ASSERT_NE(mesh, nullptr);
    // The layout is saved inactive, so the search has to take in inactive objects.
    const Level* level = world->FindObjectsOfType<Level>(true).front();

    engine::LoadContext ctx;
    ctx.file = "scenes/Battle.json";
    ctx.fieldPath = {"Layouts/Level1 Level"};
    EXPECT_FALSE(level->CheckNavigation(*mesh, ctx));
    EXPECT_THAT(ctx.errors,
                ::testing::UnorderedElementsAre(
                    "scenes/Battle.json: Layouts/Level1 Level.spawnEnemyPoint[4]: \"spawnEnemyPoint4\" is not on "
                    "the navigation mesh",
                    "scenes/Battle.json: Layouts/Level1 Level.HostageList[1]: \"HostageList1\" is not on the "
                    "navigation mesh"));
    // The library is local to this test, so the world returns to the fixture's content before the
    // library is destroyed.
    world->SetSceneSource(content.get());
}

}  // namespace
}  // namespace tf::testing
