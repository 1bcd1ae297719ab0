/*
 * Drives a Button and a Slider with scripted pointers and checks listener calls, tint, value and
 * the placed rectangles. Each fixture builds its widgets in its constructor on a canvas from
 * UiTest and records callbacks in a vector for the tests to compare. Tests that use a bare Down or
 * Up step a frame before they read state.
 */
#include "support/UiTestWorld.h"

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

#include <vector>

namespace tf::testing {
namespace {

using namespace engine;

class ButtonTest : public UiTest {
protected:
    ButtonTest() {
        image = &MakeImage(canvas, "btn", {0.5f, 0.5f}, {0, 0}, {120, 60});
        button = image->gameObject().AddComponent<Button>();
        // The two listeners push different numbers, so a swapped order or a missing call changes
        // the vector.
        button->onClick.AddListener([this] { clicks.push_back(1); });
        button->onClick.AddListener([this] { clicks.push_back(2); });
    }
    // Default member initialisers run before the constructor body, so the canvas exists when the
    // image is made on it.
    Object& canvas = MakeCanvas();
    Image* image = nullptr;
    Button* button = nullptr;
    std::vector<int> clicks;
    static constexpr Vector2 kCentre{427, 240};
};

TEST_F(ButtonTest, ClickCallsEveryListenerInOrder) {
    pointers.Tap(kCentre);
    EXPECT_EQ(clicks, (std::vector<int>{1, 2}));
    pointers.Tap({10, 10});
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ButtonTest, PressedLookWhileHeldAndNoClicksWhenNotInteractable) {
    pointers.Down(0, kCentre);
    Frame();
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(image->tint, button->pressedColor);
    pointers.Up(0, kCentre);
    Frame();
    EXPECT_EQ(image->tint, button->normalColor);

    button->interactable = false;
    Frame();
    EXPECT_EQ(image->tint, button->disabledColor);
    pointers.Tap(kCentre);
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonTest, InactiveButtonNeitherDrawsNorTakesPointers) {
    button->gameObject().SetActive(false);
    pointers.Tap(kCentre);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(ui->Raycast(kCentre), nullptr);
}

TEST_F(ButtonTest, TwoFingersOnOneButtonClickOnce) {
    pointers.Down(0, kCentre);
    // Both touches land on the button. It stays pressed while either one holds, and {1, 2} at the
    // end is a single click, from the finger that lets go on it.
    pointers.Down(1, kCentre + Vector2{10, 0});
    Frame();
    pointers.Up(0, {0, 0});  // slides off: no click
    Frame();
    EXPECT_TRUE(button->isPressed());
    pointers.Up(1, kCentre);
    Frame();
    EXPECT_EQ(clicks, (std::vector<int>{1, 2}));
    EXPECT_FALSE(button->isPressed());
}

class SliderTest : public UiTest {
protected:
    // A 200-unit slider centred on the screen: background, fill area with its fill, handle area
    // with its handle.
    SliderTest() {
        Image& background = MakeImage(canvas, "slider", {0.5f, 0.5f}, {0, 0}, {200, 20});
        slider = background.gameObject().AddComponent<Slider>();
        // Anchors from {0, 0} to {1, 1} with zero size stretch the area over the whole slider, so
        // the fill's anchors are fractions of its 200 units.
        RectTransform& fillArea = MakeRect(background.gameObject(), "fillArea", {0, 0}, {0, 0}, {0, 0});
        fillArea.anchorMax = {1, 1};
        fill = &MakeImage(fillArea.gameObject(), "fill", {0, 0}, {0, 0}, {0, 0}).rectTransform();
        RectTransform& handleArea = MakeRect(background.gameObject(), "handleArea", {0, 0}, {0, 0}, {0, 0});
        handleArea.anchorMax = {1, 1};
        handle = &MakeImage(handleArea.gameObject(), "handle", {0, 0}, {0, 0}, {10, 0}).rectTransform();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
        slider->SetValueWithoutNotify(0);
    }
    Object& canvas = MakeCanvas();
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, PressAndDragSetTheValueAndMoveFillAndHandle) {
    // The slider runs from x = 327 to 527.
    pointers.Drag({377, 240}, {477, 240}, 2);
    // The press at 377 gives (377 - 327) / 200 = 0.25, and the two drag steps reach 427 and 477.
    // The fill is then 0.75 * 200 = 150 wide and the handle stands at 327 + 150 = 477.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f, 0.75f}));
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_EQ(fill->anchorMax, Vector2(0.75f, 1));
    EXPECT_NEAR(fill->screenRect().width, 150, 1e-3f);
    EXPECT_NEAR(handle->screenPosition().x, 477, 1e-3f);

    // Beyond the ends the value stays in 0..1; the same value again raises nothing.
    pointers.Drag({477, 240}, {900, 100}, 1);
    pointers.Drag({900, 240}, {950, 240}, 1);
    EXPECT_EQ(values.back(), 1.0f);
    // Only the move to 900 added an entry, 1.0: the press at 477 repeated 0.75 and the last drag
    // left the value at 1.
    EXPECT_EQ(values.size(), 4u);
}

TEST_F(SliderTest, SetValueNotifiesOnChangesAndDirectionsReverseTheAxis) {
    slider->SetValue(0.4f);
    slider->SetValue(0.4f);
    slider->SetValue(-2);
    EXPECT_EQ(values, (std::vector<float>{0.4f, 0}));

    slider->direction = Slider::Direction::RightToLeft;
    // 377 is a quarter of the way from the left, so 1 - 0.25 = 0.75 from the right. The value 0.25
    // set next fills the right-hand quarter, which begins at anchor 0.75.
    EXPECT_FLOAT_EQ(slider->ValueAt({377, 240}), 0.75f);
    slider->SetValueWithoutNotify(0.25f);
    EXPECT_EQ(fill->anchorMin, Vector2(0.75f, 0));
    EXPECT_EQ(values.size(), 2u);
}

TEST_F(SliderTest, NotInteractableIgnoresPointers) {
    slider->interactable = false;
    pointers.Drag({377, 240}, {477, 240}, 2);
    EXPECT_TRUE(values.empty());
}

}  // namespace
}  // namespace tf::testing
