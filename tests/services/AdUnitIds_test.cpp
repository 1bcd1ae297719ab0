/*
 * Checks that the advertising ids load from the settings in the expected forms, that a faulty file
 * is reported without revealing values or altering the ids, and that masking hides most of a text.
 * AdUnitIds keeps its values in static fields, and Load takes no path: it reads through the
 * content library alive at that moment.
 */
#include "services/AdUnitIds.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "platform/ads/AdIdForms.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tf {
namespace {

class AdUnitIdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        content = std::make_unique<engine::ContentLibrary>(world, TF_CONTENT_DIR, TF_GENERATED_CONTENT_DIR);
    }
    // Declared before content, which is built on it, so that the library is destroyed first.
    engine::World world;
    std::unique_ptr<engine::ContentLibrary> content;
};

TEST_F(AdUnitIdsTest, SettingsHoldIdsInTheFormsTheSdksAccept) {
    ASSERT_TRUE(AdUnitIds::Load());
    EXPECT_TRUE(ads::IsPrimaryUnitId(AdUnitIds::primaryBannerId));
    EXPECT_TRUE(ads::IsPrimaryUnitId(AdUnitIds::primaryFullId));
    EXPECT_TRUE(ads::IsPrimaryUnitId(AdUnitIds::primaryRewardId));
    EXPECT_TRUE(ads::IsVideoGameId(AdUnitIds::videoGameId));
    EXPECT_TRUE(ads::IsSecondaryAppId(AdUnitIds::secondaryAppId));
    EXPECT_TRUE(ads::IsSecondaryAppSignature(AdUnitIds::secondaryAppSign));
}

TEST_F(AdUnitIdsTest, BadSettingsNameTheFieldNotTheValueAndChangeNothing) {
    ASSERT_TRUE(AdUnitIds::Load());
    const std::string before = AdUnitIds::primaryBannerId;
    const tf_test::TempFolder folder("tf_ads_");
    const auto& dir = folder.path();
    std::filesystem::create_directories(dir / "settings");
    // The temporary streams close at the end of the statement, so the file is complete before
    // Load. The banner id has 38 characters, the others are too short, and secondaryAppSign is
    // absent.
    std::ofstream(dir / "settings" / "ads.json")
        << R"({"primaryBannerId": "pub-secret-0000000000000000/0000000009", "primaryFullId": "pub-secret-wrong",)"
        << R"( "videoGameId": "12", "extra": 1})";
    {
        // While it lives, this second library supplies the settings in place of the fixture's.
        engine::ContentLibrary other(world, dir);
        engine::LogCapture log;
        EXPECT_FALSE(AdUnitIds::Load());
        EXPECT_TRUE(log.ContainsSubstring("settings/ads.json: primaryFullId: expected a text of 38 characters"));
        EXPECT_TRUE(log.ContainsSubstring("settings/ads.json: videoGameId: expected a text of 7 decimal digits"));
        EXPECT_TRUE(log.ContainsSubstring("settings/ads.json: secondaryAppSign:"));
        EXPECT_TRUE(log.ContainsSubstring("settings/ads.json: extra: unknown field"));
        // Both faulty-file ad ids contain this word, so one search covers either leaking.
        EXPECT_FALSE(log.ContainsSubstring("secret"));
    }
    // One bad field rejects the whole file, including a banner id of the right length.
    EXPECT_EQ(AdUnitIds::primaryBannerId, before);
}

// The length is kept, and the visible tail depends on it: none of 2 characters, two of 7, four of
// 24.
TEST_F(AdUnitIdsTest, MaskedShowsOnlyTheLastFewCharacters) {
    EXPECT_EQ(AdUnitIds::Masked("1234567"), "*****67");
    EXPECT_EQ(AdUnitIds::Masked("abcdefabcdefabcdefabcdef"), "********************cdef");
    EXPECT_EQ(AdUnitIds::Masked("ab"), "**");
    EXPECT_EQ(AdUnitIds::Masked(""), "");
}

}  // namespace
}  // namespace tf
