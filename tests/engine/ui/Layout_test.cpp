/*
 * Checks where rectangles end up on the screen, given anchors, pivots and a canvas laid out for
 * 854 x 480. Positions and sizes are written in canvas units and compared in pixels after the
 * canvas scale is applied, with y running down. The tests also go the other way, from a moved
 * transform or a screen position back to the anchored position, and check that scale and rotation
 * act about the pivot.
 */
#include "support/UiTestWorld.h"

#include <cmath>

namespace tf::testing {
namespace {

using namespace engine;

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class LayoutTest : public UiTest {};

struct ScreenCase {
    Vector2 screen;
    float scale;  // geometric mean of the width and height ratios
};

TEST_F(LayoutTest, ReferenceLayoutScalesWithTheScreen) {
    // Doubling both sides gives 2. For 1024 x 768 the ratios are about 1.199 and 1.6, and the root
    // of their product is about 1.385.
    const ScreenCase cases[] = {
        {{854, 480}, 1.0f},
        {{1708, 960}, 2.0f},
        {{1280, 720}, std::sqrt((1280.0f / 854) * (720.0f / 480))},
        {{1024, 768}, std::sqrt((1024.0f / 854) * (768.0f / 480))},
        {{2400, 1080}, std::sqrt((2400.0f / 854) * (1080.0f / 480))},
    };
    Object& canvas = MakeCanvas();
    // A 100 x 50 button 10 units in from the bottom-right corner.
    RectTransform& corner = MakeRect(canvas, "corner", {1, 1}, {-10, -10}, {100, 50});
    // With the pivot in the bottom-right corner the offset of -10 applies to that corner, so the
    // left edge is 10 + 100 = 110 units from the right side.
    corner.pivot = {1, 1};
    // A panel stretched over the whole canvas, 20 units in from each side.
    RectTransform& panel = MakeRect(canvas, "panel", {0, 0}, {0, 0}, {-40, -40});
    // Between spread anchors the size is added to the span they enclose: 854 - 40 = 814 units
    // wide, which leaves 20 on each side.
    panel.anchorMax = {1, 1};
    // A child centred in the panel.
    RectTransform& child = MakeRect(panel.gameObject(), "child", {0.5f, 0.5f}, {0, 0}, {30, 30});

    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y);
        // No frame runs between the resize and the checks, so the rectangles must follow the
        // window size by themselves.
        Input::SetWindowSize(c.screen);
        const float s = c.scale;
        EXPECT_NEAR(canvas.GetComponent<Canvas>()->scaleFactor(), s, 1e-4f);
        ExpectRect(corner.screenRect(), {c.screen.x - 110 * s, c.screen.y - 60 * s, 100 * s, 50 * s});
        ExpectRect(panel.screenRect(), {20 * s, 20 * s, c.screen.x - 40 * s, c.screen.y - 40 * s});
        ExpectRect(child.screenRect(), {c.screen.x / 2 - 15 * s, c.screen.y / 2 - 15 * s, 30 * s, 30 * s});
    }
}

TEST_F(LayoutTest, MatchFollowsWidthOrHeight) {
    // 0 follows the width alone, 1 the height alone.
    EXPECT_FLOAT_EQ(CanvasScaleFactor({1024, 768}, {854, 480}, 0), 1024.0f / 854);
    EXPECT_FLOAT_EQ(CanvasScaleFactor({1024, 768}, {854, 480}, 1), 768.0f / 480);
}

TEST_F(LayoutTest, MovingTheTransformSetsTheAnchoredPositionKeptOnResize) {
    Object& canvas = MakeCanvas();
    // Anchored to the top-right corner, so x is negative towards the inside.
    RectTransform& label = MakeRect(canvas, "label", {1, 0}, {-50, 40}, {60, 20});
    label.transform().SetLocalPosition(label.transform().localPosition() + Vector3{-30, 5, 0});
    EXPECT_EQ(label.anchoredPosition(), Vector2(-80, 45));

    Input::SetWindowSize({1708, 960});
    Frame();
    EXPECT_EQ(label.anchoredPosition(), Vector2(-80, 45));
    // The pivot sits 80 units left of the right edge and 45 below the top, in pixels twice that.
    EXPECT_NEAR(label.screenPosition().x, 1708 - 160, 1e-3f);
    EXPECT_NEAR(label.screenPosition().y, 90, 1e-3f);

    label.SetScreenPosition({1000, 500});
    // Pixels from the anchor, divided by the scale of 2: -354 units across and 500 / 2 = 250 down.
    EXPECT_NEAR(label.anchoredPosition().x, (1000 - 1708) / 2.0f, 1e-3f);
    EXPECT_NEAR(label.anchoredPosition().y, 250, 1e-3f);
}

TEST_F(LayoutTest, ScaleAndRotationTurnAboutThePivot) {
    Object& canvas = MakeCanvas();
    RectTransform& box = MakeRect(canvas, "box", {0.5f, 0.5f}, {0, 0}, {100, 40});
    box.transform().SetLocalScale({2, 2, 1});
    ExpectRect(box.screenRect(), {427 - 100, 240 - 40, 200, 80});
    box.transform().SetLocalScale({1, 1, 1});
    box.transform().SetLocalEulerAngles({0, 0, 90});
    // A quarter turn swaps the sides to 40 x 100 about the centre (427, 240).
    ExpectRect(box.screenRect(), {427 - 20, 240 - 50, 40, 100});
    // 40 below the centre is inside only because of the turn, as the unturned box reaches 20. The
    // next point, 43 to the right, is outside for the same reason.
    EXPECT_TRUE(box.ContainsScreenPoint({427, 280}));
    EXPECT_FALSE(box.ContainsScreenPoint({470, 240}));
    // A scale of zero leaves no area, so even the pivot itself is not hit.
    box.transform().SetLocalScale({0, 0, 0});
    EXPECT_FALSE(box.ContainsScreenPoint({427, 240}));
}

}  // namespace
}  // namespace tf::testing
