/*
 * Checks that a generated texture is painted once, kept in a folder and read back on a later load,
 * and that it is painted again when the kept file does not fit or is damaged. The tests go through
 * the texture library: registering a name drops its loaded texture, and the next load asks the
 * installed cache before the maker. The count of paintings tells which of the two delivered. Each
 * test has a temporary folder of its own.
 */
#include "engine/core/Log.h"
#include "engine/io/FileReplace.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

using namespace engine;

namespace {

// The texture library keeps the cache of a test only while the test runs.
class CachedTextures : public ::testing::Test {
protected:
    void SetUp() override { Use("build-a"); }
    void TearDown() override { Texture::UseCache(nullptr); }

    // Puts a new cache over the same folder, so files written earlier are still there and only the
    // program string differs, as after a new build.
    void Use(std::string program) {
        cache_ = std::make_shared<TextureCache>(folder_.path(), std::move(program));
        Texture::UseCache(cache_);
    }
    // Registers a maker that counts its paintings; registering forgets the loaded texture, so
    // the next load comes from the cache or the maker, as a new start's first load does.
    void Register(const std::string& name, Color color, const std::string& recipe = {}) {
        // The maker holds a pointer to this fixture, so a name registered here may be loaded only
        // while its test runs.
        Texture::RegisterGenerated(
            name,
            [this, color] {
                ++painted_;
                auto texture = Texture::Solid(color);
                // Wrap and filter are set so that a reload can show the file carries them along
                // with the pixels.
                texture->SetWrap(TextureWrap::Repeat);
                texture->SetFilter(TextureFilter::Point);
                return texture;
            },
            recipe);
    }

    // Declared before the cache, so it is destroyed after it.
    tf_test::TempFolder folder_{"tf_texture_cache_"};
    std::shared_ptr<TextureCache> cache_;
    int painted_ = 0;
};

TEST_F(CachedTextures, APaintedTextureIsKeptAndTakenByTheNextStart) {
    Register("TestCachedRed", {1, 0, 0, 1});
    const auto first = Texture::Load("TestCachedRed");
    ASSERT_TRUE(first);
    EXPECT_EQ(painted_, 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder_.path() / "TestCachedRed.tex"));

    Register("TestCachedRed", {1, 0, 0, 1});
    const auto kept = Texture::Load("TestCachedRed");
    ASSERT_TRUE(kept);
    EXPECT_EQ(painted_, 1);
    // A different object proves that the library did not just hand out the texture still in
    // memory; without this the unchanged count would say nothing about the file.
    EXPECT_NE(kept, first);
    EXPECT_EQ(kept->name(), "TestCachedRed");
    EXPECT_EQ(kept->pixels(), first->pixels());
    EXPECT_EQ(kept->width(), 1);
    EXPECT_EQ(kept->wrap(), TextureWrap::Repeat);
    EXPECT_EQ(kept->filter(), TextureFilter::Point);
}

TEST_F(CachedTextures, AnotherRecipeOrAnotherBuildPaintsAgain) {
    // The count goes 1 for red, 2 for the changed recipe and 3 for the changed build, then stays
    // at 3 once both match again.
    Register("TestCachedRecipe", {1, 0, 0, 1}, "red");
    ASSERT_TRUE(Texture::Load("TestCachedRecipe"));

    Register("TestCachedRecipe", {0, 0, 1, 1}, "blue");
    const auto blue = Texture::Load("TestCachedRecipe");
    ASSERT_TRUE(blue);
    EXPECT_EQ(painted_, 2);
    EXPECT_EQ(blue->GetPixel(0, 0).b, 1.0f);

    // Name, colour and recipe stay the same from here on, so only the program string can cause the
    // third painting.
    Use("build-b");
    Register("TestCachedRecipe", {0, 0, 1, 1}, "blue");
    ASSERT_TRUE(Texture::Load("TestCachedRecipe"));
    EXPECT_EQ(painted_, 3);
    // What the last painting wrote is what is taken next.
    Register("TestCachedRecipe", {0, 0, 1, 1}, "blue");
    ASSERT_TRUE(Texture::Load("TestCachedRecipe"));
    EXPECT_EQ(painted_, 3);
}

TEST_F(CachedTextures, ADamagedFileIsLoggedPaintedAgainAndWrittenAnew) {
    const std::function<std::string(std::string)> damages[] = {
        [](std::string bytes) { return bytes.substr(0, bytes.size() / 2); },  // cut short
        [](std::string bytes) { return bytes.substr(0, 3); },                 // not even a header
        [](std::string) { return std::string(); },                            // empty
        [](std::string bytes) {                                               // a pixel changed
            // Flips one bit and keeps the length, so a check of the size alone would not notice
            // it.
            bytes[bytes.size() - 10] ^= 0x40;
            return bytes;
        },
    };
    const auto file = folder_.path() / "TestCachedDamaged.tex";
    Register("TestCachedDamaged", {0, 1, 0, 1});
    ASSERT_TRUE(Texture::Load("TestCachedDamaged"));
    const auto good = io::ReadWholeFile(file, 1 << 20);
    ASSERT_TRUE(good);
    for (std::size_t i = 0; i < std::size(damages); ++i) {
        SCOPED_TRACE(i);
        // Each damage is applied to the good bytes, not to the result of the round before, so the
        // cases do not add up.
        ASSERT_TRUE(io::ReplaceFile(file, damages[i](*good)));
        LogCapture log;
        // The count grows by one a round, from 1 before the first to 5 after the last, so it is
        // compared with its value just before the load.
        const int before = painted_;
        Register("TestCachedDamaged", {0, 1, 0, 1});
        const auto texture = Texture::Load("TestCachedDamaged");
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->GetPixel(0, 0).g, 1.0f);
        EXPECT_EQ(painted_, before + 1);
        EXPECT_TRUE(log.ContainsSubstring("is damaged"));
        // Byte for byte the same as the first writing, which holds only while the file contains
        // nothing that differs between two writings, such as a time.
        EXPECT_EQ(io::ReadWholeFile(file, 1 << 20), good);
    }
}

TEST_F(CachedTextures, ANameThatIsNoPlainFileNameIsNeverWritten) {
    EXPECT_FALSE(cache_->FileOf("../Escape"));
    EXPECT_FALSE(cache_->FileOf("a/b"));
    EXPECT_FALSE(cache_->FileOf(""));
    std::string error;
    // The refusal has to be checked by its result too: a file written to the parent folder would
    // leave this folder empty all the same.
    EXPECT_FALSE(cache_->Store("../Escape", {}, *Texture::Solid({1, 1, 1, 1}), &error));
    EXPECT_NE(error.find("no name"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
}

}  // namespace
