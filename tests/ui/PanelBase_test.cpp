/*
 * Drives a small panel through creation, showing, hiding, button registration and destruction, and
 * checks what its handlers receive. The fixture gives the panel a root object to switch on and
 * off, with a counter on it that records the changes. Wire has to run after the button fields are
 * set, since it passes their present values to RegisterBtn. Each handler appends a line to calls,
 * so one comparison covers both the order of the taps and the arguments.
 */
#include "support/UiTestWorld.h"

#include "engine/ui/Button.h"
#include "ui/PanelBase.h"

#include <string>
#include <vector>

namespace tf::testing {
namespace {

using namespace engine;

// Counts the times its object was shown.
struct ShowCounter : Component {
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

// A panel with one button per kind of handler.
class TestPanel final : public PanelBase<TestPanel> {
public:
    Handle<Button> btnPlain, btnNamed, btnMode1, btnMode2, btnPlus, btnMinus, btnItem;
    Handle<Object> item;
    std::vector<std::string> calls;

    void OnCreate() override {
        // The override replaces the base version, so that one is called by hand; created then
        // shows that the derived part ran too.
        PanelBase::OnCreate();
        created = true;
    }
    // The item handle is read during this call, so it must be set before; left empty, its handler
    // would write "obj none".
    void Wire() {
        RegisterBtn(btnPlain, [this] { calls.push_back("plain"); });
        RegisterBtn(btnNamed, [this](const std::string& n) { calls.push_back("name " + n); });
        RegisterBtn(
            btnMode1, [this](int n) { calls.push_back("num " + std::to_string(n)); }, 1);
        RegisterBtn(
            btnMode2, [this](int n) { calls.push_back("num " + std::to_string(n)); }, 2);
        RegisterBtn(
            btnPlus, [this](bool b) { calls.push_back(b ? "plus" : "minus"); }, true);
        RegisterBtn(
            btnMinus, [this](bool b) { calls.push_back(b ? "plus" : "minus"); }, false);
        RegisterBtn(
            btnItem, [this](Handle<Object> go) { calls.push_back("obj " + (go ? go->name() : "none")); }, item);
    }
    bool created = false;
};

class PanelBaseTest : public UiTest {
protected:
    PanelBaseTest() {
        root = &world.CreateObject("root", &canvas);
        counter = root->AddComponent<ShowCounter>();
        // Adding the counter and switching the root off can already move the counts, so they go
        // back to 0 once the setup is done.
        root->SetActive(false);
        panel = world.CreateObject("TestPanel", &canvas).AddComponent<TestPanel>();
        panel->UIRoot = root;
        counter->enables = counter->disables = 0;
    }
    // The tests place these 60 apart at a width of 40, so no two overlap and a tap reaches one
    // button.
    Button* AddButton(const std::string& name, float x) {
        Image& image = MakeImage(*root, name, {0, 0}, {x, 100}, {40, 40});
        return image.gameObject().AddComponent<Button>();
    }
    // Initialised before the constructor body runs, which needs it as the parent of both objects.
    Object& canvas = MakeCanvas();
    Object* root = nullptr;
    ShowCounter* counter = nullptr;
    TestPanel* panel = nullptr;
};

TEST_F(PanelBaseTest, CreationPublishesTheInstanceOfItsOwnClass) {
    EXPECT_TRUE(panel->created);
    EXPECT_EQ(TestPanel::Instance.Get(), panel);
    Destroy(panel->gameObject());
    Frame();
    EXPECT_FALSE(TestPanel::Instance);  // a destroyed panel is not addressed
}

TEST_F(PanelBaseTest, ShowAndHideAreIdempotent) {
    panel->Show();
    panel->Show();
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(counter->enables, 1);
    panel->Hide();
    panel->Hide();
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(counter->disables, 1);
}

TEST_F(PanelBaseTest, EveryHandlerKindGetsItsArgument) {
    panel->Show();
    panel->btnPlain = AddButton("plain", 40);
    panel->btnNamed = AddButton("Level3", 100);
    panel->btnMode1 = AddButton("mode1", 160);
    panel->btnMode2 = AddButton("mode2", 220);
    panel->btnPlus = AddButton("plus", 280);
    panel->btnMinus = AddButton("minus", 340);
    panel->btnItem = AddButton("item", 400);
    panel->item = &panel->btnItem->gameObject();
    panel->Wire();
    // The name is read when the button is clicked, not when it was registered.
    panel->btnNamed->gameObject().SetName("Level7");

    // The taps follow the expected list: 160 reaches btnMode1 and gives "num 1", 340 reaches
    // btnMinus and gives "minus".
    for (float x : {40, 100, 160, 220, 280, 340, 400}) pointers.Tap({x, 100});
    EXPECT_EQ(panel->calls,
              (std::vector<std::string>{"plain", "name Level7", "num 1", "num 2", "plus", "minus", "obj item"}));
}

TEST_F(PanelBaseTest, RegisteringOnAMissingButtonIsLogged) {
    LogCapture log;
    // No button field is set in this test, so each registration meets the missing case.
    panel->Wire();
    EXPECT_TRUE(log.ContainsSubstring("missing button"));
}

}  // namespace
}  // namespace tf::testing
