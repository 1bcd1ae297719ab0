/*
 * Spawns the menu's toast and popup from their content templates and checks that they load, show
 * and hide, that the popup's choice is even, and that its buttons work. The fixture adds the input
 * and interface systems, then makes the root object, the canvas and the scripted pointers. Spawn
 * puts a widget under that canvas, and taps go to a button's centre on the screen. The root's
 * counter carries over from one showing of the popup to the next within a test.
 */
#include "support/GameFixture.h"

#include "core/GameRoot.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "ui/MessageWindow.h"
#include "ui/PopuPanel.h"

#include <array>
#include <memory>

namespace tf::testing {
namespace {

using namespace engine;

// The menu's toast and popup as the content templates make them, on a canvas of the
// reference size, with the application root that counts the popup's showings.
class MenuContentTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        world->AddSystem(std::make_unique<InputSystem>());
        world->AddSystem(std::make_unique<UiSystem>(*world));
        Input::SetWindowSize({854, 480});
        root = world->CreateObject("GameRoot").AddComponent<GameRoot>();
        canvas = &world->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        pointers = std::make_unique<ScriptedPointers>(*world);
    }
    template <typename T>
    T* Spawn(const char* name) {
        // Null when the template does not load, which is why the tests assert on the result before
        // using it.
        Object* original = content->LoadTemplate(name);
        return original ? world->Instantiate(*original, canvas).GetComponent<T>() : nullptr;
    }
    bool Shown(const PopuPanel& p) const { return p.UIRoot->activeInHierarchy(); }
    static Vector2 Centre(const Component& widget) {
        return widget.GetComponent<RectTransform>()->screenRect().center();
    }

    GameRoot* root = nullptr;
    Object* canvas = nullptr;
    std::unique_ptr<ScriptedPointers> pointers;
};

TEST_F(MenuContentTest, TemplatesLoadWithoutErrors) {
    // Capturing starts before the first load, so the check at the end also covers errors logged
    // while loading.
    LogCapture log;
    for (const char* name : {"MessageWindow", "PopuPanel", "UiShowcase"}) {
        EXPECT_NE(content->LoadTemplate(name), nullptr) << name;
        // The message is put together only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(content->lastErrors().empty()) << name << ": " << content->lastErrors().front();
    }
    Object& showcase = world->Instantiate(*content->LoadTemplate("UiShowcase"));
    Frames(2);
    EXPECT_FLOAT_EQ(showcase.GetComponentInChildren<Slider>()->value(), 0.6f);
    for (const auto& e : log.Entries()) EXPECT_NE(e.level, LogLevel::Error) << e.message;
}

TEST_F(MenuContentTest, ToastShowsTheMessageOnItsLabel) {
    auto* toast = Spawn<MessageWindow>("MessageWindow");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(MessageWindow::Instance.Get(), toast);
    EXPECT_FALSE(toast->gameObject().activeSelf());
    toast->ShowMessage("There's not enough coins");
    EXPECT_EQ(toast->txt->text, "There's not enough coins");
    // Nothing hides the toast from outside: it has to go by itself within 90 frames.
    Frames(90);
    EXPECT_FALSE(toast->gameObject().activeSelf());
}

TEST_F(MenuContentTest, PopupShowsAtMostFourTimesPerRun) {
    auto* popup = Spawn<PopuPanel>("PopuPanel");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Shown(*popup));
    for (int press = 1; press <= 5; ++press) {
        popup->Show();
        EXPECT_EQ(Shown(*popup), press <= 4) << "press " << press;
        popup->Hide();
    }
    // Showings 1 to 4 count, and the refused fifth does not raise the counter.
    EXPECT_EQ(root->showPopuNum, 4);
}

TEST_F(MenuContentTest, PopupPicksEachGameEquallyOften) {
    auto* popup = Spawn<PopuPanel>("PopuPanel");
    ASSERT_NE(popup, nullptr);
    // A fixed seed gives the same draws on each run, so the tolerance below cannot fail now and
    // then by chance.
    Random::InitState(20240611);
    std::array<int, 3> counts{};
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) {
        // Back to 0 before each draw, or the limit of four showings would stop the count early.
        root->showPopuNum = 0;
        popup->Show();
        ASSERT_GE(popup->index, 0);
        ASSERT_LT(popup->index, 3);
        ++counts[static_cast<std::size_t>(popup->index)];
        // One index picks from both lists, so the icon and the other picture have to belong to the
        // same game.
        EXPECT_EQ(popup->imgIcon3->sprite, popup->icons[static_cast<std::size_t>(popup->index)]);
        EXPECT_EQ(popup->imgXc3->sprite, popup->xcs[static_cast<std::size_t>(popup->index)]);
    }
    // About 1000 each; 100 off is beyond four standard deviations.
    for (int c : counts) EXPECT_NEAR(c, kDraws / 3, 100);
}

TEST_F(MenuContentTest, PopupButtonsOpenTheStorePageAndClose) {
    auto* popup = Spawn<PopuPanel>("PopuPanel");
    ASSERT_NE(popup, nullptr);
    popup->Show();
    // Set after Show, which picks an index of its own, so that the tap opens a known game.
    popup->index = 1;
    LogCapture log;
    pointers->Tap(Centre(*popup->btnGame3));
    EXPECT_TRUE(log.ContainsSubstring("com.stonegate.feb.quorvik"));

    // Cleared so that the search below covers the second tap alone.
    log.Clear();
    popup->index = 3;  // no such game: nothing opens
    pointers->Tap(Centre(*popup->btnGame3));
    EXPECT_FALSE(log.ContainsSubstring("Store:"));

    pointers->Tap(Centre(*popup->btnClose));
    EXPECT_FALSE(Shown(*popup));
}

}  // namespace
}  // namespace tf::testing
