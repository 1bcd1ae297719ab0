/*
 * Checks the quality presets as plain values, without a window or a renderer. Names go to levels
 * and back, the switches of low, medium and high are compared field by field, and the rows made
 * for a panel are matched as text. The last checks write the level that the whole program shares.
 */
#include "engine/render/QualitySettings.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(QualitySettingsTest, PresetsByNameGrowInCostAndReadAsAPanelShowsThem) {
    for (QualityLevel level : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High})
        EXPECT_EQ(QualitySettings::Named(QualitySettings::NameOf(level)), level);
    // The loop above finds medium by its own name, so that name is not spelled "Medium": a lookup
    // takes the exact spelling or gives nothing.
    EXPECT_FALSE(QualitySettings::Named("Medium"));
    EXPECT_FALSE(QualitySettings::Named(""));

    const QualitySwitches low = QualitySettings::Preset(QualityLevel::Low);
    const QualitySwitches medium = QualitySettings::Preset(QualityLevel::Medium);
    const QualitySwitches high = QualitySettings::Preset(QualityLevel::High);
    EXPECT_FALSE(low.shadows);
    EXPECT_TRUE(medium.shadows);
    EXPECT_LT(low.renderScale, medium.renderScale);
    EXPECT_LE(medium.renderScale, high.renderScale);
    EXPECT_EQ(high.renderScale, 1.0f);
    EXPECT_GE(low.renderScale, 0.5f);
    EXPECT_LT(low.drawDistance, medium.drawDistance);
    EXPECT_LT(medium.effectsDensity, high.effectsDensity);

    // Order counts as well as text: the checks below take shadows from the front row and
    // anti-aliasing from the back.
    const std::vector<std::pair<std::string, std::string>> shown{{"Shadows", "Off"},
                                                                 {"Render scale", "50 %"},
                                                                 {"Draw distance", "90 m"},
                                                                 {"Effects", "35 %"},
                                                                 {"Anti-aliasing", "Off"}};
    EXPECT_EQ(QualitySettings::Describe(low), shown);
    EXPECT_EQ(QualitySettings::Describe(medium).front().second, "On");
    EXPECT_EQ(QualitySettings::Describe(high).front().second, "On");
    EXPECT_EQ(QualitySettings::Describe(high).back().second, "Edge filter");

    EXPECT_EQ(QualitySettings::DefaultFor(true), QualityLevel::Medium);
    EXPECT_EQ(QualitySettings::DefaultFor(false), QualityLevel::High);
    QualitySettings::SetLevel(QualityLevel::Low);
    EXPECT_EQ(QualitySettings::current(), low);
    // High is also the level left set for tests that run later in this program.
    QualitySettings::SetLevel(QualityLevel::High);
    EXPECT_EQ(QualitySettings::current(), high);
}

}  // namespace
