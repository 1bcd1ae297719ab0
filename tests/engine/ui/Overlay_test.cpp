/*
 * Checks buttons and pictures drawn from OnGUI, which lie over the canvas. Button calls are made
 * anew in each pass and answer whether they were clicked, so a component notes the frame of each
 * yes. A canvas button filling the whole screen lies underneath and counts the pointers that the
 * overlay lets through.
 */
#include "support/UiTestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"

#include <vector>

namespace tf::testing {
namespace {

using namespace engine;

// Two overlapping overlay buttons, asked for in this order each pass.
struct OverlayButtons : Component {
    // Lies wholly within the picture's rectangle, 400..800 by 20..320, so a point in it is in
    // both.
    Rect close{700, 20, 60, 60};
    Rect picture{400, 20, 400, 300};
    std::shared_ptr<Texture> texture = Texture::Solid({1, 0, 0, 1});
    std::vector<int> closeClicks, pictureClicks;
    void OnGUI() override {
        if (GUI::Button(close)) closeClicks.push_back(static_cast<int>(Time::frameCount()));
        if (GUI::Button(picture, texture)) pictureClicks.push_back(static_cast<int>(Time::frameCount()));
        // Set after the buttons, so it tints only the texture below. That texture covers the
        // screen but takes no pointers, or the canvas button would never be clicked.
        GUI::SetColor({1, 1, 1, 0.5f});
        GUI::DrawTexture(Rect(0, 0, 854, 480), texture);
    }
};

class OverlayTest : public UiTest {
protected:
    OverlayTest() {
        // The canvas and the component exist by now, as member initialisers run before this body.
        canvasButton = MakeImage(canvas, "under", {0.5f, 0.5f}, {0, 0}, {854, 480}).gameObject().AddComponent<Button>();
        canvasButton->onClick.AddListener([this] { ++canvasClicks; });
        Frame();  // Start runs; OnGUI follows from then on
    }
    Object& canvas = MakeCanvas();
    OverlayButtons* gui = world.CreateObject("gui").AddComponent<OverlayButtons>();
    Button* canvasButton = nullptr;
    int canvasClicks = 0;
};

TEST_F(OverlayTest, ButtonReportsTheClickInTheFrameThePointerComesUp) {
    pointers.Down(0, {500, 100});
    Frame();
    EXPECT_TRUE(gui->pictureClicks.empty());
    EXPECT_TRUE(ui->IsPointerOverUi(0));
    // The pointer may move between down and up as long as it stays on the button.
    pointers.Up(0, {510, 110});
    Frame();
    EXPECT_EQ(gui->pictureClicks, (std::vector<int>{static_cast<int>(Time::frameCount())}));
    EXPECT_EQ(canvasClicks, 0);  // the overlay is over the canvas
}

TEST_F(OverlayTest, FirstButtonAskedForTakesAnOverlappingPointer) {
    pointers.Tap({720, 40});
    EXPECT_EQ(gui->closeClicks.size(), 1u);
    EXPECT_TRUE(gui->pictureClicks.empty());
}

TEST_F(OverlayTest, PointersOutsideTheOverlayReachTheCanvas) {
    pointers.Tap({100, 400});
    EXPECT_EQ(canvasClicks, 1);
    // Down on the overlay, up outside: neither clicks.
    pointers.Down(0, {500, 100});
    Frame();
    // The canvas button sees only the up without a down of its own, so its count stays at 1 from
    // the tap before.
    pointers.Up(0, {100, 400});
    Frame();
    EXPECT_TRUE(gui->pictureClicks.empty());
    EXPECT_EQ(canvasClicks, 1);
}

TEST_F(OverlayTest, DrawsArePicturesInCallOrderWithTheGuiColour) {
    Frame();
    const auto& draws = ui->overlay().draws();
    // One for the picture button and one for the texture.
    ASSERT_EQ(draws.size(), 2u);  // the invisible close button draws nothing
    EXPECT_EQ(draws[0].rect, gui->picture);
    EXPECT_EQ(draws[0].color, Color{});
    EXPECT_EQ(draws[1].color, (Color{1, 1, 1, 0.5f}));
    // An inactive object gets no OnGUI, and the list must not keep the draws of the frame before.
    gui->gameObject().SetActive(false);
    Frame();
    EXPECT_TRUE(ui->overlay().draws().empty());
}

TEST_F(OverlayTest, GuiOutsideOnGuiIsAnError) {
    LogCapture log;
    // Outside a pass the call still returns, with false, and logs the error.
    EXPECT_FALSE(GUI::Button(Rect(0, 0, 10, 10)));
    EXPECT_TRUE(log.Contains("GUI functions can only be called from inside OnGUI"));
}

}  // namespace
}  // namespace tf::testing
