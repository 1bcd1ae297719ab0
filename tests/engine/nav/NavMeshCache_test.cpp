// The on-disk cache of built meshes: written, reused while current, rebuilt when the input
// changes or the file is damaged; and the rule that puts a scene's mesh beside its file.
#include "NavTestSupport.h"

#include "engine/core/Content.h"
#include "engine/io/DataFolder.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavMeshCache.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

namespace {

using namespace engine;
namespace fs = std::filesystem;
using navtest::FloorWithWall;
using navtest::SmallSettings;
using tf_test::TempFolder;

// Reads in binary so no newline translation alters the bytes; a file that cannot be opened gives
// an empty vector, not an error.
std::vector<char> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. It creates no folders and reports no failure, so the parent folder must
// already exist.
void WriteAll(const fs::path& file, const std::vector<char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// gtest makes a new fixture for each test, so every test starts with its own folder and an empty
// cache. Within one test the location and the log persist from one Load to the next.
class NavMeshCacheFiles : public ::testing::Test {
protected:
    // Clears the log before loading, so Built() and the other log checks speak only of the latest
    // call.
    NavMeshCache::LoadResult Load(const NavGeometry& g) {
        log.Clear();
        return NavMeshCache::LoadOrBuild(&location, g, SmallSettings());
    }
    // Looks for the build message in the log, which gives a second witness beside the result's own
    // built flag.
    bool Built() const { return log.ContainsSubstring("Navigation mesh built:"); }

    TempFolder folder{"tf_nav_"};
    // Initialised from folder, so folder has to stay declared above it. The scenes and data
    // subfolders are not made here; the cache has to create the one it writes to.
    NavMeshCacheLocation location{folder.path() / "scenes" / "Yard.navmesh", folder.path() / "data" / "Yard.navmesh"};
    LogCapture log;
};

TEST_F(NavMeshCacheFiles, WrittenThenReusedThenRebuiltWhenTheGeometryChanges) {
    auto first = Load(FloorWithWall());
    ASSERT_TRUE(first.mesh) << first.error;
    EXPECT_TRUE(first.built);
    EXPECT_TRUE(Built());
    EXPECT_EQ(first.file, location.primary);
    EXPECT_TRUE(fs::exists(location.primary));
    EXPECT_FALSE(fs::exists(location.fallback));

    // The same geometry and settings give the same key, so this load has to come from the file the
    // first one wrote.
    auto again = Load(FloorWithWall());
    ASSERT_TRUE(again.mesh);
    EXPECT_FALSE(again.built);
    EXPECT_FALSE(Built());
    EXPECT_TRUE(log.Contains("Navigation mesh loaded from " + location.primary.string()));
    EXPECT_EQ(again.mesh->polygonCount(), first.mesh->polygonCount());
    // The corners are compared exactly, without a tolerance: a mesh read back has to answer
    // queries just as the freshly built one does.
    EXPECT_EQ(again.mesh->CalculatePath({-5, 0, 0}, {5, 0, 0}).corners,
              first.mesh->CalculatePath({-5, 0, 0}, {5, 0, 0}).corners);

    NavGeometry moved = FloorWithWall();
    // One vertex moved by half a unit is enough to make the file stale. It is still intact, so the
    // log has to say out of date and not damaged.
    moved.vertices.back().x += 0.5f;
    auto changed = Load(moved);
    ASSERT_TRUE(changed.mesh);
    EXPECT_TRUE(changed.built);
    EXPECT_TRUE(log.ContainsSubstring("is out of date"));
    // The rebuild also replaced the stale file, so the second load of the moved geometry finds a
    // current one.
    EXPECT_FALSE(Load(moved).built);

    // Settings are part of the key too: the geometry is the same on both sides and only the agent
    // radius differs.
    NavMeshSettings wider = SmallSettings();
    wider.agentRadius = 1;
    EXPECT_NE(NavMeshCache::Key(moved, wider), NavMeshCache::Key(moved, SmallSettings()));
}

TEST_F(NavMeshCacheFiles, DamagedFileIsRebuiltAndReplaced) {
    ASSERT_TRUE(Load(FloorWithWall()).built);
    const std::vector<char> good = ReadAll(location.primary);
    // Makes sure the file is long enough for the cases below to mean something: half of it is a
    // real truncation, and end() - 8 is a valid place to insert.
    ASSERT_GT(good.size(), 200u);
    const struct {
        const char* name;
        std::vector<char> bytes;
    } cases[] = {
        {"empty", {}},
        {"truncated", std::vector<char>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"flipped byte",
         [&] {
             auto b = good;
             // XOR with a nonzero value always changes the byte, and the size stays the same, so
             // only a check of the contents can notice this case.
             b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x5a);
             return b;
         }()},
        {"not ours", std::vector<char>(good.size(), 'x')},
        {"trailing bytes",
         [&] {
             auto b = good;
             // The two bytes go in before the last 8, so the file still ends with its original 8
             // bytes and is merely 2 longer than it should be.
             b.insert(b.end() - 8, {'a', 'b'});
             return b;
         }()},
    };
    for (const auto& c : cases) {
        // Each case overwrites the file completely, so no case depends on what the one before it
        // left behind.
        WriteAll(location.primary, c.bytes);
        auto r = Load(FloorWithWall());
        ASSERT_TRUE(r.mesh) << c.name;
        EXPECT_TRUE(r.built) << c.name;
        EXPECT_TRUE(log.ContainsSubstring("is damaged")) << c.name;
        // The rebuilt file has to match the original byte for byte, which also shows that building
        // and writing the same input is repeatable.
        EXPECT_EQ(ReadAll(location.primary), good) << c.name;
    }
}

TEST_F(NavMeshCacheFiles, UnwritableContentFolderFallsBackToTheDataFolder) {
    fs::create_directories(folder.path() / "readonly");
    // A plain file in the folder's place stops the folder from being created whatever rights the
    // test runs with, which a read-only flag would not guarantee.
    WriteAll(folder.path() / "readonly" / "scenes", {'x'});  // a file where the folder should be
    location.primary = folder.path() / "readonly" / "scenes" / "Yard.navmesh";
    auto first = Load(FloorWithWall());
    ASSERT_TRUE(first.mesh);
    EXPECT_EQ(first.file, location.fallback);
    EXPECT_TRUE(log.ContainsSubstring("cannot be written"));
    // The primary path still has no file, so this load succeeds without building only if the
    // fallback is looked up as well.
    auto again = Load(FloorWithWall());
    EXPECT_FALSE(again.built);
    EXPECT_EQ(again.file, location.fallback);
}

TEST_F(NavMeshCacheFiles, WritersAtOnceOnOneFileAllSucceedAndLeaveOneWholeFile) {
    const auto built = Load(FloorWithWall());
    ASSERT_TRUE(built.mesh);
    // Reads the file back to get the raw mesh data, which the writers below need and LoadResult is
    // not asked for. The key has to be the one the file was written with.
    auto read = NavMeshCache::Read(location.primary, built.key);
    ASSERT_EQ(read.status, NavMeshCache::ReadStatus::Ok);
    const NavMeshData data = *read.data;

    const fs::path shared = folder.path() / "shared" / "Yard.navmesh";
    std::atomic<int> failed{0};
    std::vector<std::thread> writers;
    // Eight threads write 20 times each, so 160 writes compete for one path. They share data and
    // the key but only read them; the failure count is atomic.
    for (int w = 0; w < 8; ++w)
        writers.emplace_back([&] {
            for (int i = 0; i < 20; ++i)
                if (!NavMeshCache::Write(shared, built.key, data)) ++failed;
        });
    // The threads hold references to locals of this test, so they have to finish before the
    // results are read and before the test returns.
    for (auto& t : writers) t.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(NavMeshCache::Read(shared, built.key).status, NavMeshCache::ReadStatus::Ok);
    // Lists the whole folder, so a temporary file left behind by any writer would show up as an
    // extra entry.
    std::vector<fs::path> files(fs::directory_iterator(shared.parent_path()), fs::directory_iterator());
    EXPECT_EQ(files, std::vector<fs::path>{shared});
}

// A scene from a content folder: its mesh goes beside the scene file and its agents walk.
TEST(NavMeshSceneCache, SceneMeshIsCachedBesideTheSceneFile) {
    TempFolder content("tf_nav_content_");
    fs::create_directories(content.path() / "scenes");
    WriteAll(content.path() / "build.json", [] {
        const std::string s = R"({"scenes": ["Yard"]})";
        return std::vector<char>(s.begin(), s.end());
    }());
    // The same floor and wall as FloorWithWall, with the cell and tile sizes of SmallSettings, so
    // the walker has to go round the wall to reach x = 5.
    const std::string scene = R"({"objects": [
        {"name": "Ground", "components": [{"type": "NavMeshSurface",
            "settings": {"cellSize": 0.2, "tileSize": 32},
            "boxes": [{"center": [0, -0.5, 0], "size": [20, 1, 20]},
                      {"center": [0, 1.5, 0], "size": [1, 3, 14], "walkable": false}]}]},
        {"name": "Walker", "position": [-5, 0, 0],
         "components": [{"type": "NavMeshAgent", "speed": 5, "stoppingDistance": 0.5}]}
    ]})";
    WriteAll(content.path() / "scenes" / "Yard.json", std::vector<char>(scene.begin(), scene.end()));
    // Has to come before the scene is loaded, since the scene refers to the navigation components
    // by type name.
    RegisterNavComponents();
    TempFolder data("tf_nav_data_");
    io::DataFolder::Set(data.path());
    const fs::path cache = content.path() / "scenes" / "Yard.navmesh";

    // The first run builds and writes the file, the second loads it. World and library are made
    // anew each time, so the mesh passes from one run to the other through the disk.
    for (int run = 0; run < 2; ++run) {
        LogCapture log;
        World world;
        ContentLibrary library(world, content.path());
        world.SetSceneSource(&library);
        ASSERT_TRUE(world.LoadSceneNow("Yard"));
        auto* walker = world.Find("Walker")->GetComponent<NavMeshAgent>();
        ASSERT_TRUE(walker);
        EXPECT_EQ(walker->speed, 5);
        ASSERT_TRUE(walker->SetDestination({5, 0, 0}));
        EXPECT_TRUE(fs::exists(cache));
        EXPECT_EQ(log.ContainsSubstring("Navigation mesh built:"), run == 0);
        EXPECT_EQ(log.Contains("Navigation mesh loaded from " + cache.string()), run == 1);
        // At most 200 frames of 1/30 s, about 6.7 s. At speed 5 that covers some 33 units, ample
        // for a way round of about 18.
        for (int i = 0; i < 200 && walker->remainingDistance() > walker->stoppingDistance; ++i) world.Step(1.0f / 30);
        EXPECT_LE(walker->remainingDistance(), 0.5f);
    }
    // The folder was set without an instance and would outlast this test, so it is cleared before
    // data deletes the directory.
    io::DataFolder::Set({});
}

}  // namespace
