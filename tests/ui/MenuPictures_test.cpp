// The menus' rendered pictures: the cache that keeps them between runs, the application root
// that takes them, and the studio that draws them off-screen on a virtual X display.

#include "core/Data.h"
#include "core/GameMgr.h"
#include "core/GameRoot.h"
#include "engine/io/DataFolder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VirtualDisplay.h"
#include "engine/render/Window.h"
#include "support/GameFixture.h"
#include "ui/MenuPictureCache.h"
#include "ui/MenuPictureStudio.h"

#include <gmock/gmock.h>

#include <fstream>

namespace tf::testing {
namespace {

using engine::io::Picture;

// Builds a picture of a single colour, four bytes to a pixel. A size of 4 by 2 gives 8 pixels and
// so 32 bytes.
Picture Plain(int width, int height, std::array<std::uint8_t, 4> rgba) {
    Picture p{width, height, {}};
    for (int i = 0; i < width * height; ++i) p.rgba.insert(p.rgba.end(), rgba.begin(), rgba.end());
    return p;
}

// Rows follow one another without padding, so in a picture 8 wide the pixel at x 1, y 2 starts at
// byte (2 * 8 + 1) * 4 = 68. The caller keeps x and y inside the picture, and the pointer lasts
// only as long as the picture's buffer.
const std::uint8_t* Pixel(const Picture& p, int x, int y) {
    return &p.rgba[static_cast<std::size_t>((y * p.width + x) * 4)];
}

class MenuPictureCacheTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The data folder is a process-wide setting, so it is pointed at this test's own directory
        // before a cache or a root is made, and cleared again in TearDown.
        engine::io::DataFolder::Set(dataDir.path());
    }
    void TearDown() override {
        engine::io::DataFolder::Set({});
        GameFixture::TearDown();
    }
    // A cache sealed for the content as it stands, holding a red M4 and a picture of map 0.
    void SealCurrent() {
        // The order matters: Open forgets an earlier key, the pictures follow, and Seal comes last
        // so that the key vouches for a finished set. KeyOf takes the fixture's own content, which
        // is what lets a root started afterwards accept the pictures.
        MenuPictureCache cache(MenuPictureCache::DefaultFolder());
        std::string error;
        ASSERT_TRUE(cache.Open(&error)) << error;
        ASSERT_TRUE(cache.Store(MenuPictureCache::WeaponPicture("M4"), Plain(8, 4, {255, 0, 0, 255}), &error));
        ASSERT_TRUE(cache.Store(MenuPictureCache::MapPicture(0), Plain(16, 9, {0, 0, 255, 255}), &error));
        ASSERT_TRUE(cache.Seal(MenuPictureCache::KeyOf(*content), &error)) << error;
    }
    // The root gathers its pictures while the component is being added, since the tests read them
    // straight after this call without running a frame. The cache must therefore be in its
    // intended state beforehand.
    GameRoot& StartRoot() { return *world->CreateObject("GameRoot").AddComponent<GameRoot>(); }
};

TEST_F(MenuPictureCacheTest, PicturesComeBackAsStoredAndOnlyUnderTheKeyTheyWereSealedWith) {
    MenuPictureCache cache(dataDir.path() / "pictures");
    std::string error;
    ASSERT_TRUE(cache.Open(&error)) << error;
    // An alpha of 128 shows that colours come back untouched: multiplying them by the alpha on the
    // way would turn 10, 20, 30 into roughly 5, 10, 15.
    const Picture half = Plain(4, 2, {10, 20, 30, 128});
    ASSERT_TRUE(cache.Store("weapon-AK", half, &error)) << error;
    // Storing pictures is not enough; until Seal has run, the cache answers for no key.
    EXPECT_FALSE(cache.Holds("k1"));
    ASSERT_TRUE(cache.Seal("k1", &error)) << error;
    EXPECT_TRUE(cache.Holds("k1"));
    EXPECT_FALSE(cache.Holds("k2"));
    const auto texture = cache.Load("weapon-AK");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->name(), "weapon-AK");
    EXPECT_EQ(texture->pixels(), half.rgba);
    // A picture that was never stored comes back empty, which is what lets a caller draw a
    // substitute.
    EXPECT_FALSE(cache.Load("weapon-M4"));
    // Opening it to draw again forgets the key until the new set is sealed.
    ASSERT_TRUE(cache.Open(&error));
    // Without this, a run that broke off halfway through drawing would leave a mixed set passing
    // for a complete one.
    EXPECT_FALSE(cache.Holds("k1"));
    // A name is a plain file name, never a path.
    for (const char* name : {"../escape", "a/b", ".hidden", ""}) {
        // Both directions refuse such names, so reading cannot leave the folder any more than
        // writing can.
        EXPECT_FALSE(cache.Store(name, half, &error)) << name;
        EXPECT_FALSE(cache.Load(name)) << name;
    }
}

TEST_F(MenuPictureCacheTest, TheKeyFollowsEveryChangeOfTheContentThePicturesAreDrawnFromAndNoCacheBesideIt) {
    const tf_test::TempFolder folder("tf_pictures_");
    const auto root = folder.path();
    std::filesystem::create_directories(root / "scenes");
    // The unnamed stream is destroyed at the end of the statement, which closes the file, so its
    // text is on disk before the key is computed.
    std::ofstream(root / "build.json") << R"({"scenes": ["0"]})";
    std::ofstream(root / "scenes/0.json") << R"({"objects": []})";
    // Every call builds a new world and library, so the key comes from the files as they are now
    // and not from anything loaded earlier.
    const auto key = [&] {
        engine::World w;
        engine::ContentLibrary library(w, root);
        return MenuPictureCache::KeyOf(library);
    };
    const std::string before = key();
    // Unchanged files must give the same key again, or the cache would never be found current.
    EXPECT_EQ(key(), before);
    std::ofstream(root / "scenes/0.json") << R"({"objects": [{"name": "House"}]})";
    const std::string edited = key();
    EXPECT_NE(edited, before);
    std::filesystem::create_directories(root / "templates");
    std::ofstream(root / "templates/House.json") << R"({"name": "House"})";
    const std::string added = key();
    // Compared with the edited key, not the first one, so that adding a file is shown to count by
    // itself.
    EXPECT_NE(added, edited);
    // Navigation meshes built by a run, one still being written, are not content.
    std::ofstream(root / "scenes/0.navmesh") << "mesh";
    std::ofstream(root / "scenes/0.agent1.navmesh.a1B2c3.tmp") << "half a mesh";
    // If these files counted, a battle that builds a mesh would make the menu pictures stale.
    EXPECT_EQ(key(), added);
}

TEST_F(MenuPictureCacheTest, TheRootTakesTheCachedPicturesAndDrawsFlatOnesForTheRest) {
    SealCurrent();
    GameRoot& root = StartRoot();
    ASSERT_EQ(root.WeaponSprites.size(), Data::weapons.size());
    // The sprites keep the order of Data::weapons, so an index into one is valid for the other.
    for (std::size_t i = 0; i < Data::weapons.size(); ++i)
        EXPECT_EQ(root.WeaponSprites[i]->name(), Data::weapons[i].weaponName);
    const auto m4 = std::find_if(root.WeaponSprites.begin(), root.WeaponSprites.end(),
                                 [](const auto& t) { return t->name() == "M4"; });
    ASSERT_NE(m4, root.WeaponSprites.end());
    // The width tells the source of a picture: 8 is the size SealCurrent stored, 256 that of the
    // flat drawing.
    EXPECT_EQ((*m4)->width(), 8);
    EXPECT_EQ(root.WeaponSprites.front()->width(), 256) << "drawn flat";
    ASSERT_TRUE(root.mapSprites[0]);
    EXPECT_EQ(root.mapSprites[0]->width(), 16);
    // A map without a cached picture stays empty, unlike a weapon, which gets a flat one.
    EXPECT_FALSE(root.mapSprites[1]);
}

TEST_F(MenuPictureCacheTest, PicturesOfOtherContentAreNotShown) {
    SealCurrent();
    MenuPictureCache cache(MenuPictureCache::DefaultFolder());
    std::string error;
    // Sealing without Open leaves the stored pictures in place and changes just the key, so the
    // red M4 is still there and has to be passed over because of the key alone.
    ASSERT_TRUE(cache.Seal("drawn from older content", &error));
    GameRoot& root = StartRoot();
    ASSERT_EQ(root.WeaponSprites.size(), Data::weapons.size());
    for (const auto& sprite : root.WeaponSprites) EXPECT_EQ(sprite->width(), 256) << sprite->name();
    EXPECT_FALSE(root.mapSprites[0]);
}

// Drawn for real: a window's GL context on a virtual display.
class MenuPictureStudioTest : public MenuPictureCacheTest {
protected:
    // One display serves the whole suite. The raw pointer takes ownership through release(), and
    // TearDownTestSuite deletes it; where no display is available it stays null, and deleting null
    // does nothing.
    static void SetUpTestSuite() {
        if (!engine::VirtualDisplay::Available()) return;
        std::string error;
        display_ = engine::VirtualDisplay::Start(640, 360, &error).release();
        ASSERT_NE(display_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }
    void SetUp() override {
        // The skip leaves SetUp at once, so no window or renderer is made. GoogleTest still calls
        // TearDown afterwards, where resetting an empty window does nothing.
        if (!engine::VirtualDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed";
        MenuPictureCacheTest::SetUp();
        std::string error;
        window = engine::Window::Create({"pictures", 320, 180, false, false, false}, &error);
        ASSERT_TRUE(window) << error;
        // The world owns the render system; the fixture keeps a plain pointer that is valid only
        // while the world lives.
        render = &world->AddSystem(std::make_unique<engine::RenderSystem>(*world, *window));
        ASSERT_TRUE(render->ok());
    }
    void TearDown() override {
        // The world goes first because its render system was built on a reference to the window
        // and must not outlive it.
        world.reset();
        window.reset();
        MenuPictureCacheTest::TearDown();
    }

    static inline engine::VirtualDisplay* display_ = nullptr;
    std::unique_ptr<engine::Window> window;
    engine::RenderSystem* render = nullptr;
};

TEST_F(MenuPictureStudioTest, AWeaponIsDrawnLitFromItsModelOnAClearGround) {
    MenuPictureStudio studio(*render, *content);
    std::string error;
    const auto picture = studio.Weapon("M4", &error);
    ASSERT_TRUE(picture) << error;
    ASSERT_EQ(picture->width, MenuPictureStudio::kWeaponWidth);
    ASSERT_EQ(picture->height, MenuPictureStudio::kWeaponHeight);
    // Opposite corners with zero alpha show that the background was left clear and the model does
    // not fill the frame.
    EXPECT_EQ(Pixel(*picture, 0, 0)[3], 0);
    EXPECT_EQ(Pixel(*picture, picture->width - 1, picture->height - 1)[3], 0);
    // The model spans the picture, and the light shades its faces differently.
    int left = picture->width, right = -1;
    // These start crossed over, so a picture without an opaque pixel gives a negative span and
    // fails the width check.
    std::set<int> shades;
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x)
            if (const std::uint8_t* p = Pixel(*picture, x, y); p[3] == 255) {
                left = std::min(left, x), right = std::max(right, x);
                // Dividing the sum of three channels by 12 puts the average into steps of 4: a
                // grey of 200 and one of 203 both give 50, and 204 gives 51. Tiny differences thus
                // do not pass for separate shades. Only fully opaque pixels count, which keeps
                // blended edges out.
                shades.insert((p[0] + p[1] + p[2]) / 12);
            }
    EXPECT_GT(right - left, picture->width * 3 / 4);
    EXPECT_GE(shades.size(), 4u);
    // An unknown weapon yields no picture and an error that names it.
    EXPECT_FALSE(studio.Weapon("Blunderbuss", &error));
    EXPECT_THAT(error, ::testing::HasSubstr("\"Blunderbuss\" has no model"));
}

TEST_F(MenuPictureStudioTest, AMapIsSeenFromAboveItsSceneryWithoutRunningTheBattle) {
    MenuPictureStudio studio(*render, *content);
    std::string error;
    const auto picture = studio.Map("0", &error);
    ASSERT_TRUE(picture) << error;
    ASSERT_EQ(picture->width, MenuPictureStudio::kMapWidth);
    // The battle's own objects were built but never started.
    EXPECT_FALSE(GameMgr::Instance);
    // Drawing a map must leave the fixture's world as the current one, or later code would work on
    // the wrong world.
    EXPECT_EQ(&engine::World::Current(), world.get());
    // Unlike a weapon, a map fills its whole frame, so top, middle and bottom must be opaque.
    for (const int y : {0, picture->height / 2, picture->height - 1})
        EXPECT_EQ(Pixel(*picture, picture->width / 2, y)[3], 255);
    const std::uint8_t* sky = Pixel(*picture, picture->width / 2, 2);
    EXPECT_GT(sky[2], sky[0]) << "a sky above the ground";
    // Three quarters of the way down the view should have left the sky, so its colour has to
    // differ from the one near the top.
    const std::uint8_t* ground = Pixel(*picture, picture->width / 2, picture->height * 3 / 4);
    EXPECT_NE(std::vector<int>(sky, sky + 3), std::vector<int>(ground, ground + 3));
    EXPECT_FALSE(studio.Map("no such scene", &error));
}

TEST_F(MenuPictureStudioTest, EveryPictureIsDrawnIntoTheCacheOnceForTheContent) {
    MenuPictureCache cache(MenuPictureCache::DefaultFolder());
    // Only weapon names are passed; the maps come from the content, which is why map-0 is expected
    // below as well.
    ASSERT_TRUE(RefreshMenuPictures(*render, *content, {"M4", "AK"}, cache));
    EXPECT_TRUE(cache.Holds(MenuPictureCache::KeyOf(*content)));
    for (const char* name : {"weapon-M4", "weapon-AK", "map-0"}) EXPECT_TRUE(cache.Load(name)) << name;
    // A second start finds them current and draws nothing.
    const auto written = std::filesystem::last_write_time(cache.folder() / "weapon-M4.png");
    ASSERT_TRUE(RefreshMenuPictures(*render, *content, {"M4", "AK"}, cache));
    // An unchanged write time shows that the second call left the file alone, which comparing the
    // pixels could not tell.
    EXPECT_EQ(std::filesystem::last_write_time(cache.folder() / "weapon-M4.png"), written);
}

}  // namespace
}  // namespace tf::testing
