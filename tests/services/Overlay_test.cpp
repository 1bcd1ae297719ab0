// What the overlay draws in each GUI pass and what its taps open, headless.

#include "PromoFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/OverlayPass.h"
#include "services/AdsWL.h"
#include "services/GameR.h"

#include <gmock/gmock.h>

namespace tf_promo_test {
namespace {

using engine::PointerEvent;
using engine::PointerPhase;
using engine::Rect;
using tf::AdsWL;
using tf::GameStateWLT;

// Runs the overlay on a configuration planted in the cache file, then compares the rectangles
// drawn in a GUI pass with exact positions. The expected numbers are layout units times the window
// width over 800.
class OverlayTest : public PromoTest {
protected:
    void SetUp() override {
        PromoTest::SetUp();
        // The request fails at once; these tests run on the cached configuration.
        AdsWL::SetHost(ClosedPortUrl());
    }
    // The window size and the cache file must be in place before StartGame, whose first frame
    // starts the overlay.
    void StartWith(const std::string& config, engine::Vector2 screen = {800, 480}) {
        engine::Input::SetWindowSize(screen);
        WriteBytes(CacheFile(), config);
        StartGame();
        ASSERT_TRUE(RunUntilSettled());
    }
    // One GUI pass, with a tap at `tap` when given.
    std::vector<Rect> Pass(std::optional<engine::Vector2> tap = std::nullopt) {
        // Down and Up share pointer id 1 and one position, so a single pass sees a complete tap.
        std::vector<PointerEvent> events;
        if (tap) {
            events.push_back({1, PointerPhase::Down, *tap});
            events.push_back({1, PointerPhase::Up, *tap});
        }
        pass_.Run(*world_, events);
        std::vector<Rect> rects;
        for (const auto& d : pass_.draws()) rects.push_back(d.rect);
        return rects;
    }
    // Steps of 0.25 add up exactly in binary, so Wait(170) is 680 steps with no drift.
    void Wait(double seconds) {
        for (double t = 0; t < seconds; t += 0.25) world_->Step(0.25f);
    }

    engine::OverlayPass pass_;
};

TEST_F(OverlayTest, IconsScaleWithTheWidthAndFormARow) {
    StartWith(ConfigXml(1, {{"com.a", "none1.png"}, {"com.b", "none2.png"}}), {1600, 900});
    // 1600 / 800 gives 2 on both axes. The height would give 900 / 480 = 1.875, so it plays no
    // part in the scale.
    EXPECT_FLOAT_EQ(tf::WLTAds::xScale, 2);
    EXPECT_FLOAT_EQ(tf::WLTAds::yScale, 2);
    // No picture files: both fall back to the default icon, 60 x 60 scaled by 2.
    EXPECT_THAT(Pass(), ::testing::ElementsAre(Rect(50, 50, 120, 120), Rect(180, 50, 120, 120)));
}

TEST_F(OverlayTest, ItemPicturesAreScaledAndEachStateHasItsRow) {
    WriteBytes(PictureFile("a.png"), PngBytes(40, 30));
    StartWith(ConfigXml(1,
                        {{"com.a", "a.png", 0, "",
                          "<MenuShow>false</MenuShow><ExitShow>true</ExitShow><StoreShow>true</StoreShow>"},
                         {"com.b", "b.png", 0, "", "<StoreShow>true</StoreShow><PlayShow>false</PlayShow>"}},
                        "<ExitShowPos>100, 20</ExitShowPos><StoreShowPos>3, 4</StoreShowPos>"),
              {1200, 720});
    // The scale is 1200 / 800 = 1.5, so the 40 x 30 picture is drawn 60 x 45 and the default icon
    // 90 x 90. EXIT turns 100, 20 into 150, 30. GAMEPLAY sits 70 units above the bottom: 720 - 105
    // = 615. In the store row the second icon starts at 4.5 + 60 + a gap of 7.5 = 72.
    const struct {
        GameStateWLT state;
        std::vector<Rect> drawn;
    } cases[] = {
        {GameStateWLT::MENU, {Rect(37.5f, 37.5f, 90, 90)}},
        {GameStateWLT::EXIT, {Rect(150, 30, 60, 45)}},
        {GameStateWLT::GAMEPLAY, {Rect(0, 615, 60, 45)}},
        {GameStateWLT::NONE, {Rect(4.5f, 6, 60, 45), Rect(72, 6, 90, 90)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        tf::GameR::gameState = c.state;
        EXPECT_EQ(Pass(), c.drawn);
    }
}

TEST_F(OverlayTest, FullScreenPictureReturnsAfterItsIntervalAndAtMostShowcountTimes) {
    WriteBytes(PictureFile("full.png"), PngBytes(400, 200));
    StartWith(
        ConfigXml(1, {{"com.full", "full.png", 1, "", "<showinterval>180</showinterval><showcount>2</showcount>"}}));
    // Centred in 800 x 480: (800 - 400) / 2 = 200 and (480 - 200) / 2 = 140. The close button ends
    // at the picture's right edge, 555 + 45 = 600.
    const Rect picture(200, 140, 400, 200);
    const Rect close(555, 140, 45, 46);
    EXPECT_EQ(Pass(), (std::vector<Rect>{picture, close}));  // at once in the menu
    // The pass that takes the tap still draws both; the picture is gone from the next pass on.
    EXPECT_EQ(Pass(close.center()), (std::vector<Rect>{picture, close}));
    EXPECT_TRUE(Pass().empty());
    Wait(170);
    EXPECT_TRUE(Pass().empty());
    // 170 + 15 = 185 seconds, just past the interval of 180.
    Wait(15);
    EXPECT_EQ(Pass(), (std::vector<Rect>{picture, close}));
    Pass(close.center());
    Wait(400);
    EXPECT_TRUE(Pass().empty());  // shown twice already
    EXPECT_EQ(AdsWL::gameWLManager.gameWLS[0].hasShowCount, 2);
}

TEST_F(OverlayTest, DuringGameplayOnlyIconsAreDrawn) {
    WriteBytes(PictureFile("full.png"), PngBytes(400, 200));
    StartWith(ConfigXml(1, {{"com.full", "full.png", 1}, {"com.icon", "none.png"}}));
    tf::GameR::gameState = GameStateWLT::GAMEPLAY;
    // The icon is at 480 - 70 = 410. The full-screen item is not drawn, so its show count stays at
    // 0.
    EXPECT_EQ(Pass(), (std::vector<Rect>{Rect(0, 410, 60, 60)}));
    EXPECT_EQ(AdsWL::gameWLManager.gameWLS[0].hasShowCount, 0);
}

TEST_F(OverlayTest, TapsOpenStorePagesOrWebAddresses) {
    WriteBytes(PictureFile("full.png"), PngBytes(400, 200));
    StartWith(ConfigXml(1, {{"com.tidefront.other", "none.png"}, {"https://tidefront.example/news", "full.png", 1}}));
    // Drops the messages of the start, so the checks below see only what the taps log.
    log_.Clear();
    // The icon covers 25 to 85 on both axes, so this point is inside it.
    Pass(engine::Vector2(30, 30));  // the icon
    EXPECT_TRUE(log_.ContainsSubstring("https://play.google.com/store/apps/details?id=com.tidefront.other"));
    Pass(engine::Vector2(400, 240));  // the full-screen picture
    EXPECT_TRUE(log_.ContainsSubstring("not opening https://tidefront.example/news"));
    EXPECT_FALSE(Pass().empty());  // a tap on the picture does not close it
}

}  // namespace
}  // namespace tf_promo_test
