/*
 * Checks how textures are found and made, and how 2D drawing calls turn into batches.
 * Texture::Load serves both generated pictures and PNG files, and hands out one shared texture per
 * generated name. Draw2D is a set of static calls that draw nothing until a Draw2DList is set as
 * the target. The drawing tests set one, draw, clear the target again and then read the list's
 * batches and vertices.
 */
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/FileReplace.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Draw2DList.h"
#include "engine/render/Texture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

using namespace engine;

namespace {

TEST(TextureTest, GeneratedTexturesLoadOnceByName) {
    auto a = Texture::Load("Smoke");
    ASSERT_TRUE(a);
    // Compares the pointers: the second load has to return the same object, not an equal copy.
    EXPECT_EQ(a, Texture::Load("Smoke"));
    EXPECT_EQ(a->name(), "Smoke");
    EXPECT_EQ(a->width(), 64);
    for (const char* name : {"White", "ParticleSoft", "Flash", "Tracer", "BulletHole", "BloodScreenLow",
                             "BloodScreenMedium", "BloodScreenHigh", "Grass", "Rock", "Sand", "Dirt"})
        EXPECT_TRUE(Texture::Load(name)) << name;
    EXPECT_EQ(Texture::Load("Grass")->wrap(), TextureWrap::Repeat);
}

TEST(TextureTest, AGeneratedTextureLoadedFromSeveralThreadsAtOnceIsMadeOnce) {
    std::atomic<int> made{0};
    Texture::RegisterGenerated("TestConcurrent", [&] {
        ++made;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // long enough for the others to ask
        return Texture::Solid({0, 1, 0, 1});
    });
    const auto names = Texture::GeneratedNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "TestConcurrent"), names.end());
    // Sized before the threads start, so no element moves while they run. Each thread writes to
    // its own element and needs no lock.
    std::vector<std::shared_ptr<Texture>> got(4);
    std::vector<std::thread> threads;
    for (auto& t : got) threads.emplace_back([&t] { t = Texture::Load("TestConcurrent"); });
    for (auto& t : threads) t.join();
    // The generator ran once although four threads asked, and all of them got its result.
    EXPECT_EQ(made, 1);
    for (const auto& t : got) EXPECT_EQ(t, got.front());
    ASSERT_TRUE(got.front());
    EXPECT_EQ(got.front()->name(), "TestConcurrent");
    const auto after = Texture::GeneratedNames();
    // Once the texture has been made, its name is gone from the list.
    EXPECT_EQ(std::find(after.begin(), after.end(), "TestConcurrent"), after.end());
}

TEST(TextureTest, WrongPixelCountGivesAVisibleStandIn) {
    LogCapture log;
    // A 4 x 4 RGBA picture needs 64 bytes and gets 10, so a single magenta pixel takes its place.
    Texture t(4, 4, std::vector<std::uint8_t>(10), "Broken");
    EXPECT_EQ(t.width(), 1);
    const Color c = t.GetPixel(0, 0);
    EXPECT_EQ(c, (Color{1, 0, 1, 1}));
    EXPECT_TRUE(log.ContainsSubstring("do not make a 4x4 RGBA picture"));
}

class TextureFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        std::filesystem::create_directories(root.path() / "content");
        std::filesystem::create_directories(root.path() / "assets" / "textures");
        io::ReplaceFile(root.path() / "content" / "build.json", R"({"scenes": []})");
        // Texture::Load takes no folder. The library is given the content folder, and the pictures
        // lie in assets/textures beside it.
        library = std::make_unique<ContentLibrary>(world, root.path() / "content");
    }

    // First, so it is removed only after the library is gone.
    tf_test::TempFolder root{"tf_texture_"};
    // Declared before the library, which was built on it, and so destroyed after it.
    World world;
    std::unique_ptr<ContentLibrary> library;
};

TEST_F(TextureFileTest, LoadsPngsFromTheAssetFolderAndRefusesPathsOutOfIt) {
    // Four RGBA pixels, top row first: red, green, then blue and a half transparent white.
    const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    // The final 8 is the length of a row in bytes, 2 pixels of 4.
    ASSERT_TRUE(stbi_write_png((root.path() / "assets" / "textures" / "TestCrate.png").c_str(), 2, 2, 4, pixels, 8));
    auto t = Texture::Load("TestCrate");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->GetPixel(1, 0), (Color{0, 1, 0, 1}));
    EXPECT_NEAR(t->GetPixel(1, 1).a, 128 / 255.0f, 1e-6f);

    EXPECT_FALSE(Texture::Load("NoSuchTexture"));
    io::ReplaceFile(root.path() / "assets" / "secret.png", std::string_view(reinterpret_cast<const char*>(pixels), 4));
    EXPECT_FALSE(Texture::Load("../secret"));
}

TEST_F(TextureFileTest, ADamagedFileIsReportedAndNotLoaded) {
    // Begins with the PNG signature but has no picture behind it.
    io::ReplaceFile(root.path() / "assets" / "textures" / "Damaged.png", "\x89PNG\r\n\x1a\nnot really");
    LogCapture log;
    EXPECT_FALSE(Texture::Load("Damaged"));
    EXPECT_TRUE(log.ContainsSubstring("Texture 'Damaged' couldn't be loaded"));
}

TEST(Draw2DTest, DrawsNothingHeadlessButMeasuresText) {
    // Without a target the calls below must do no harm, and the screen has no size.
    ASSERT_FALSE(Draw2D::active());
    Draw2D::Quad(Rect(0, 0, 10, 10), {1, 1, 1, 1});
    Draw2D::Text("hello", Rect(0, 0, 100, 20), 16, {1, 1, 1, 1});
    EXPECT_EQ(Draw2D::screenSize(), Vector2(0, 0));

    const Vector2 one = Draw2D::MeasureText("Play", 20);
    EXPECT_GT(one.x, 20);
    EXPECT_GT(one.y, 20);
    EXPECT_GT(Draw2D::MeasureText("Play again", 20).x, one.x);
    // Height grows by whole lines, so two lines measure twice one.
    EXPECT_NEAR(Draw2D::MeasureText("Play\nPlay", 20).y, 2 * one.y, 1e-3f);
    // Widths may be off by a little when the size doubles, hence the wide tolerance.
    EXPECT_NEAR(Draw2D::MeasureText("Play", 40).x, 2 * one.x, 2.0f);
    // Wrapped at a width that holds one word per line.
    const Vector2 wrapped = Draw2D::MeasureText("Play Play Play", 20, one.x * 1.5f);
    // Two words would need more than twice the width of one, so each of the three takes its own
    // line.
    EXPECT_NEAR(wrapped.y, 3 * one.y, 1e-3f);
    EXPECT_LE(wrapped.x, one.x * 1.5f);
    EXPECT_EQ(Draw2D::MeasureText("", 20), Vector2(0, 0));
}

TEST(Draw2DTest, KeepsSubmissionOrderAndMergesNeighboursThatShareTextureAndClip) {
    Draw2DList list;
    // The target is a plain pointer to a local, so it has to be cleared before the list goes out
    // of scope.
    Draw2DList::SetTarget(&list);
    auto icon = Texture::Solid({1, 0, 0, 1});
    Draw2D::Quad(Rect(0, 0, 10, 10), {1, 1, 1, 1});
    Draw2D::Quad(Rect(10, 0, 10, 10), {1, 1, 1, 1});
    Draw2D::Quad(Rect(20, 0, 10, 10), {1, 1, 1, 1}, icon);
    Draw2D::PushClip(Rect(0, 0, 50, 50));
    Draw2D::Quad(Rect(30, 0, 10, 10), {1, 1, 1, 1}, icon);
    Draw2D::PopClip();
    Draw2D::Text("Hi", Rect(0, 20, 100, 30), 16, {1, 1, 1, 1});
    Draw2DList::SetTarget(nullptr);

    const auto& b = list.batches();
    // The two plain quads merge. The icon starts a second batch, the clip a third although the
    // texture is the same, and the text a fourth.
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].texture, nullptr);
    EXPECT_EQ(b[0].count, 12u);
    EXPECT_EQ(b[1].texture, icon);
    EXPECT_FALSE(b[1].clip);
    EXPECT_EQ(b[2].texture, icon);
    ASSERT_TRUE(b[2].clip);
    EXPECT_EQ(b[3].count, 12u);  // two glyphs
    // Six vertices for each quad or glyph: 12 + 6 + 6 + 12.
    EXPECT_EQ(list.vertices().size(), 36u);
}

TEST(Draw2DTest, RotatesQuadsClockwiseAboutTheirCentre) {
    Draw2DList list;
    Draw2DList::SetTarget(&list);
    // The corner is (-10, -5) from the centre. With y pointing down, a clockwise quarter turn
    // takes (x, y) to (-y, x), which gives (5, -10).
    Draw2D::Quad(Rect(0, 0, 20, 10), {1, 1, 1, 1}, nullptr, Rect(0, 0, 1, 1), 90);
    Draw2DList::SetTarget(nullptr);
    // The top-left corner (0, 0) turns a quarter clockwise about (10, 5) to (15, -5).
    EXPECT_NEAR(list.vertices()[0].position.x, 15, 1e-4f);
    EXPECT_NEAR(list.vertices()[0].position.y, -5, 1e-4f);
}

}  // namespace
