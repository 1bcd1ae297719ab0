/*
 * Steps the toast message and the selection animation frame by frame and compares their scale,
 * rotation and visibility with values worked out from the elapsed time. Both depend on the fixed
 * frame length of the test world, 1/60 s.
 */
#include "support/UiTestWorld.h"

#include "engine/core/Time.h"
#include "engine/math/Vectors.h"
#include "engine/ui/Text.h"
#include "ui/MessageWindow.h"
#include "ui/SelectedAni.h"

#include <cmath>

namespace tf::testing {
namespace {

using namespace engine;

class MessageWindowTest : public UiTest {
protected:
    MessageWindowTest() {
        // The label is attached by hand, since no scene supplies the reference here.
        Object& toastObject = MakeRect(canvas, "toast", {0.5f, 0.5f}, {0, 0}, {300, 40}).gameObject();
        Text* label = MakeRect(toastObject, "txt", {0.5f, 0.5f}, {0, 0}, {300, 40}).gameObject().AddComponent<Text>();
        toast = toastObject.AddComponent<MessageWindow>();
        toast->txt = label;
    }
    // Runs frames for about this many seconds.
    void Run(float seconds) {
        // Rounding matters: 0.35 s is 21 frames, and a quotient just below that would lose one if
        // it were cut off.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) Frame();
    }
    float Scale() const { return toast->transform().localScale().x; }

    Object& canvas = MakeCanvas();
    MessageWindow* toast = nullptr;
};

TEST_F(MessageWindowTest, ToastStartsHiddenAndRunsGrowStayShrink) {
    EXPECT_EQ(MessageWindow::Instance.Get(), toast);
    EXPECT_FALSE(toast->gameObject().activeSelf());
    EXPECT_EQ(Scale(), 0);

    toast->ShowMessage("There's not enough coins");
    EXPECT_TRUE(toast->gameObject().activeSelf());
    EXPECT_EQ(toast->txt->text, "There's not enough coins");
    Run(0.35f);
    EXPECT_FLOAT_EQ(Scale(), 1);  // grown within 0.3 s
    // Now 0.95 s in, the toast is past its stay; 0.35 s later, at 1.3 s, it is gone.
    Run(0.6f);
    EXPECT_TRUE(toast->gameObject().activeSelf());
    EXPECT_LT(Scale(), 1);  // shrinking
    Run(0.35f);
    EXPECT_FALSE(toast->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Scale(), 0);
}

TEST_F(MessageWindowTest, SecondMessageReplacesTheFirstAndRunsItsFullCycle) {
    toast->ShowMessage("The map has been unlocked");
    Run(0.1f);
    const float reached = Scale();
    EXPECT_GT(reached, 0);
    EXPECT_LT(reached, 1);
    Run(0.1f);
    const float before = Scale();
    toast->ShowMessage("Get 5000 coins");
    EXPECT_EQ(toast->txt->text, "Get 5000 coins");
    // It goes on from the size reached; the first step only eases toward full size.
    EXPECT_GE(Scale(), before);
    EXPECT_LT(Scale(), 1);
    // By now 1.3 s have passed since the first message but only 1.1 s since the second, so a toast
    // still showing proves that its time was restarted.
    Run(1.1f);
    EXPECT_TRUE(toast->gameObject().activeSelf());  // the first toast would have gone by now
    Run(0.15f);
    EXPECT_FALSE(toast->gameObject().activeSelf());
}

class SelectedAniTest : public UiTest {
protected:
    SelectedAni* ani = world.CreateObject("selected").AddComponent<SelectedAni>();
};

TEST_F(SelectedAniTest, SpinsAboutItsForwardAxis) {
    ani->speedRotate = 90;
    for (int i = 0; i < 30; ++i) Frame();
    // 30 frames are half a second, and 90 degrees a second makes 45.
    EXPECT_NEAR(ani->transform().localEulerAngles().z, 45, 1e-2f);
}

TEST_F(SelectedAniTest, PopShrinksFromTheStartScaleToOne) {
    ani->scaleform = 2;
    ani->scaleSpeed = 2;  // half a second
    ani->gameObject().SetActive(false);
    ani->PlayAni();
    EXPECT_TRUE(ani->gameObject().activeSelf());
    for (int i = 0; i < 15; ++i) Frame();  // t = 1 - 15 · (2 / 60) = 0.5
    // The scale runs from 2 down to 1 with t, so t = 0.5 gives 1.5.
    EXPECT_NEAR(ani->transform().localScale().x, 1.5f, 1e-4f);
    ani->PlayAni();  // starts over
    Frame();
    // One frame after the restart t has lost 2 / 60, leaving 2 - 1/30.
    EXPECT_NEAR(ani->transform().localScale().x, 2 - 1.0f / 30, 1e-4f);
    // The pop needs 30 frames; the extra ones show that the scale stops at exactly one.
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(ani->transform().localScale(), Vector3(1, 1, 1));
}

}  // namespace
}  // namespace tf::testing
