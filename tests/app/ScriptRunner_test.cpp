/*
 * Checks the UI script language at two levels: ParseScript turning text into steps, and
 * ScriptRunner playing those steps against a small real scene. The fixture writes that scene to a
 * temporary content folder, loads it into a World with UI and input systems, and Play alternates
 * one world step with one runner call until the script ends. Parse errors and failed steps come
 * back from Play in the same report form, so tests compare plain strings. Registration, stored
 * preferences and the scene source must be in place before the scene loads. The UiScriptTest cases
 * at the end need no world and look at the parser's result directly.
 */
#include "app/ScriptRunner.h"
#include "app/ScriptTargets.h"
#include "app/UiScript.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tf::app {
namespace {

using engine::Handle;

// The test scene's component: a button that counts its clicks onto the first of its labels,
// and an object it shows once the game clock reaches showLaterAt.
class Board final : public engine::Component {
public:
    // Filled from the scene file, where each handle is written as an object path such as
    // Canvas/Panel/btnGo.
    Handle<engine::Button> btnGo;
    std::vector<Handle<engine::Text>> txtRows;
    Handle<engine::Object> later;
    // Zero, the default, keeps the later object hidden for good; a test sets a time on the live
    // board to have it appear.
    float showLaterAt = 0;
    int clicks = 0;

    // The listener captures this, so the board has to outlive clicks on its button. It writes
    // through at(0), which throws if a scene gives a board a button but no rows.
    void Awake() override {
        if (btnGo)
            btnGo->onClick.AddListener([this] {
                ++clicks;
                txtRows.at(0)->text = "clicked " + std::to_string(clicks);
            });
    }
    // Compares with the game clock, not the wall clock, so the moment depends on the frames
    // stepped and is the same on each run. Once the time is reached the object is activated again
    // every frame, which overrides any attempt to hide it.
    void Update() override {
        if (later && showLaterAt > 0 && engine::Time::time() >= showLaterAt) later->SetActive(true);
    }

    // These names serve both the scene file's keys and script targets such as Board.txtRows[0].
    // clicks is left out, so neither can reach it; tests read it from C++.
    static constexpr auto fields =
        engine::authored(engine::field("btnGo", &Board::btnGo), engine::field("txtRows", &Board::txtRows),
                         engine::field("later", &Board::later), engine::field("showLaterAt", &Board::showLaterAt));
};

// A panel of buttons and labels. A Board on an inactive object comes first in the hierarchy;
// the active one after it is the one scripts reach.
constexpr const char* kBoardScene = R"({"objects": [
  {"name": "Spare", "active": false,
   "components": [{"type": "Board", "btnGo": "Canvas/Panel/btnOff", "txtRows": ["Canvas/Panel/Row1"]}]},
  {"name": "Live",
   "components": [{"type": "Board", "btnGo": "Canvas/Panel/btnGo", "txtRows": ["Canvas/Panel/Row0", "Canvas/Panel/Row1"],
                   "later": "Canvas/Panel/Later"}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [854, 480]}], "children": [
    {"name": "Panel",
     "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    {"type": "Image", "color": [0.1, 0.1, 0.1, 1]}],
     "children": [
       {"name": "btnGo",
        "components": [{"type": "RectTransform", "anchoredPosition": [-200, 0], "sizeDelta": [120, 60]},
                       {"type": "Image"}, {"type": "Button"}],
        "children": [{"name": "Label", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Text", "text": "GO", "raycastTarget": false}]}]},
       {"name": "btnOff",
        "components": [{"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [120, 60]},
                       {"type": "Image"}, {"type": "Button", "interactable": false}]},
       {"name": "btnCovered",
        "components": [{"type": "RectTransform", "anchoredPosition": [200, 0], "sizeDelta": [120, 60]},
                       {"type": "Image"}, {"type": "Button"}]},
       {"name": "Cover",
        "components": [{"type": "RectTransform", "anchoredPosition": [200, 0], "sizeDelta": [200, 100]},
                       {"type": "Image"}, {"type": "Button"}]},
       {"name": "Row0", "components": [{"type": "RectTransform", "anchoredPosition": [0, 100]}, {"type": "Text", "text": "zero"}]},
       {"name": "Row1", "components": [{"type": "RectTransform", "anchoredPosition": [0, 150]}, {"type": "Text", "text": "one"}]},
       {"name": "Hidden", "active": false,
        "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
       {"name": "Later", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
       {"name": "Volume",
        "components": [{"type": "RectTransform", "anchoredPosition": [0, -150], "sizeDelta": [200, 20]},
                       {"type": "Image"}, {"type": "Slider", "value": 0.5}]}
     ]}
  ]}
]})";

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        // Input state is static and would otherwise carry over from an earlier test.
        engine::Input::Reset();
        engine::RegisterUiComponents();
        // Has to come before the scene loads, since the scene file names its component types as
        // strings.
        engine::ComponentRegistry::Global().Register<Board>("Board");
        std::filesystem::create_directories(folder.path() / "content" / "scenes");
        std::ofstream(folder.path() / "content" / "build.json") << R"({"scenes": ["Board"]})";
        std::ofstream(folder.path() / "content" / "scenes" / "Board.json") << kBoardScene;
        store = engine::io::PrefsStore::OpenIn(folder.path() / "data");
        // PlayerPrefs is used through static calls and gets a bare pointer; the fixture keeps
        // ownership of the store.
        engine::io::PlayerPrefs::Use(store.get());
        world = std::make_unique<engine::World>();
        world->AddSystem(std::make_unique<engine::UiSystem>(*world));
        world->AddSystem(std::make_unique<engine::InputSystem>());
        content = std::make_unique<engine::ContentLibrary>(*world, folder.path() / "content");
        world->SetSceneSource(content.get());
        // An assertion, because every test dereferences objects of this scene.
        ASSERT_TRUE(world->LoadSceneNow("Board"));
    }
    // The world goes before the content library because it was given a bare pointer to it as scene
    // source. PlayerPrefs is detached while the store still exists, as the store is destroyed only
    // with the fixture's members. The wall clock is global too, so a test that set it must not
    // leave it for the next one.
    void TearDown() override {
        world.reset();
        content.reset();
        engine::io::PlayerPrefs::Use(nullptr);
        engine::WallClock::UseSystemClock();
    }

    // Plays the script to its end (at most `frames` frames); its report.
    std::string Play(std::string_view script, int frames = 600) {
        auto parsed = ParseScript(script, CheckTargetField);
        // Parsing may already refuse the script, for example for an unknown component; the error
        // is shaped like a runner report so callers need not care which stage failed.
        if (auto* error = std::get_if<ScriptError>(&parsed))
            return "script: line " + std::to_string(error->line) + ": " + error->why;
        ScriptRunner runner(*world, std::get<std::vector<ScriptStep>>(parsed));
        // The runner acts after a frame, never before the first one, so even a script without
        // waits costs at least one step. The bound keeps a script that never ends from hanging the
        // test: 600 frames are 10 game seconds, and a longer script needs a larger count.
        for (int i = 0; i < frames && !runner.finished(); ++i) {
            world->Step(1.0f / 60.0f);
            runner.AfterFrame();
        }
        return runner.finished() ? runner.report() : "unfinished";
    }

    // Looks the object up by name because the inactive Spare carries a Board as well. The
    // reference is good only until the scene is loaded again, so fetch it anew after a reload.
    Board& LiveBoard() { return *world->Find("Live")->GetComponent<Board>(); }

    tf_test::TempFolder folder{"tf_script_"};
    std::unique_ptr<engine::io::PrefsStore> store;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::ContentLibrary> content;
};

TEST_F(ScriptRunnerTest, TapsGoThroughThePointerPathAndLabelsReadBack) {
    // The second tap aims at the label, which is no raycast target, so the press lands on the
    // button beneath and the count goes to 2. The last step names the button yet reads GO, the
    // text of its child. Comment and blank lines are not steps, which leaves six.
    const auto report = Play(
        "# the active board's button, then its label by path\n"
        "tap Board.btnGo\n"
        "expect-text Board.txtRows[0] clicked 1\n"
        "\n"
        "tap Canvas/Panel/btnGo/Label\n"
        "expect-text Canvas/Panel/Row0 clicked 2\n"
        "expect-text-not Board.txtRows[1] zero\n"
        "expect-text Canvas/Panel/btnGo GO\n");
    EXPECT_EQ(report, "script: ok, 6 steps");
    EXPECT_EQ(LiveBoard().clicks, 2);
}

TEST_F(ScriptRunnerTest, AFailingStepNamesItsLineAndWhy) {
    // The covered button sits 200 units right of the centre of an 854 by 480 canvas: 427 + 200 =
    // 627, at half height 240. Cover has the same centre, is larger and comes later among the
    // siblings, so it lies on top and takes the tap. The script ending in a space expects an empty
    // text; it still fails, because an object with no label is not the same as an empty label.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tap Canvas/Panel/btnOff", "line 1: Canvas/Panel/btnOff is not interactable"},
        {"wait 0.1\ntap Canvas/Panel/Hidden", "line 2: Canvas/Panel/Hidden is not active"},
        {"tap Canvas/Panel/btnCovered",
         "line 1: the tap at (627, 240) reached \"Cover\" instead of Canvas/Panel/btnCovered"},
        {"expect-text Board.txtRows[1] zero", "line 1: Board.txtRows[1] reads \"one\", not \"zero\""},
        {"expect-text-not Canvas/Panel/Row1 one", "line 1: Canvas/Panel/Row1 reads \"one\""},
        {"expect-active Canvas/Panel/Hidden", "line 1: Canvas/Panel/Hidden is inactive"},
        {"expect-inactive Board.btnGo", "line 1: Board.btnGo is active"},
        {"expect-interactable Canvas/Panel/btnOff", "line 1: Canvas/Panel/btnOff is not interactable"},
        {"expect-not-interactable Board.btnGo", "line 1: Board.btnGo is interactable"},
        {"expect-interactable Canvas/Panel/Row0", "line 1: Canvas/Panel/Row0 has no button"},
        {"expect-text Canvas/Panel/Later ", "line 1: Canvas/Panel/Later has no label"},
        {"tap Board.txtRows[5]", "line 1: Board.txtRows has 2 elements, so no [5]"},
        {"tap Board.txtRows", "line 1: Board.txtRows is a list: name one element, as Board.txtRows[0]"},
        {"tap Board.btnGo[0]", "line 1: Board.btnGo is not a list"},
        {"tap Board.showLaterAt", "line 1: Board.showLaterAt does not refer to scene objects"},
        {"tap Canvas/Nowhere", "line 1: \"Canvas\" has no child \"Nowhere\""},
        {"tap Nowhere", "line 1: no scene has a root object \"Nowhere\""},
        {"expect-pref CONST_COINS 5", "line 1: nothing is stored under CONST_COINS"},
    };
    // All cases play in one world without a reload, so a case added here must not change the scene
    // for those after it.
    for (const auto& [script, why] : cases) EXPECT_EQ(Play(script), "script: " + why) << script;
    // None of the refused taps may have clicked the live button on the way to failing.
    EXPECT_EQ(LiveBoard().clicks, 0);
}

TEST_F(ScriptRunnerTest, WaitsCountGameSecondsAndWaitForGivesUpInTime) {
    EXPECT_EQ(Play("wait 0.5"), "script: ok, 1 steps");
    // Half a second is 30 frames at 1/60 s, plus the one before the step begins.
    EXPECT_EQ(world->clock().frameCount, 31u);  // the first step begins after the first frame
    // About 0.52 s have passed by now, so the object is still hidden when the next script starts
    // waiting.
    LiveBoard().showLaterAt = 1.5f;
    EXPECT_EQ(Play("wait-for Board.later 5\nexpect-active Canvas/Panel/Later"), "script: ok, 2 steps");
    // The wait ends on the frame that shows the object, not after its 5 s limit; 0.02 allows for
    // slightly more than one frame of 1/60 s.
    EXPECT_NEAR(world->clock().time, 1.5, 0.02);
    const auto before = world->clock().frameCount;
    EXPECT_EQ(Play("wait-for Canvas/Panel/Hidden 0.25"),
              "script: line 1: Canvas/Panel/Hidden did not become active within 0.25 s");
    // Again one frame before the step begins, then 0.25 s × 60 = 15 frames of waiting.
    EXPECT_EQ(world->clock().frameCount - before, 16u);
}

TEST_F(ScriptRunnerTest, StoredValuesReadAsTextAndTheClockMoves) {
    using namespace std::chrono;
    // Stored as an integer but compared as text, so the script needs no notion of types.
    engine::io::PlayerPrefs::SetInt("CONST_COINS", 3000);
    engine::io::PlayerPrefs::SetString("CONST_FIRST", "false");
    const auto start = local_days{2026y / December / 25} + 10h;
    engine::WallClock::StartAt(start);
    EXPECT_EQ(Play("expect-pref CONST_COINS 3000\nexpect-pref CONST_FIRST false\nclock 86400\nclock -3600"),
              "script: ok, 4 steps");
    // Forward 86400 s and back 3600 s leaves 82800 s, which is 23 hours.
    EXPECT_EQ(engine::WallClock::Now(), start + 23h);
    // Guards against matching by prefix: 300 is the beginning of 3000 but not the same value.
    EXPECT_EQ(Play("expect-pref CONST_COINS 300"), "script: line 1: the stored CONST_COINS is \"3000\", not \"300\"");
}

TEST_F(ScriptRunnerTest, ADragMovesAFingerByCanvasUnitsAtAnyWindowSize) {
    // The second window is twice the canvas's reference size in both directions, so the same 50
    // units must cover twice as many pixels.
    for (const engine::Vector2 window : {engine::Vector2{854, 480}, engine::Vector2{1708, 960}}) {
        SCOPED_TRACE(window.x);
        engine::Input::SetWindowSize(window);
        // Loading again puts the slider back to 0.5; otherwise the second drag would start from
        // where the first one ended.
        ASSERT_TRUE(world->LoadSceneNow("Board"));
        EXPECT_EQ(Play("drag Canvas/Panel/Volume 50 0"), "script: ok, 1 steps");
        const auto* volume = world->Find("Canvas")->transform().Find("Panel/Volume");
        ASSERT_NE(volume, nullptr);
        // The slider is 200 units wide, so 50 units are a quarter of its range: 0.5 + 50 / 200 =
        // 0.75.
        EXPECT_NEAR(volume->gameObject().GetComponent<engine::Slider>()->value(), 0.75f, 1e-3f);
        // The drag must end with the finger lifted; a press left behind would hold its target into
        // later steps.
        EXPECT_FALSE(world->GetSystem<engine::UiSystem>()->PressTarget(ScriptRunner::kFinger));
    }
}

TEST(UiScriptTest, LinesThatAreNoStepFailOnTheirLine) {
    // There is no fixture here, and CheckTargetField can judge Board's fields only if the type is
    // registered, so the test registers what it needs itself.
    engine::RegisterUiComponents();
    engine::ComponentRegistry::Global().Register<Board>("Board");
    const std::vector<std::tuple<std::string, int, std::string>> cases = {
        {"tap", 1, "tap needs a target"},
        {"# note\n\nwait 1\nfly Board.btnGo", 4, "unknown step \"fly\""},
        {"tap Nope.btnGo", 1, "unknown component \"Nope\""},
        {"wait 1\r\ntap Board.btnGone", 2, "Board has no field \"btnGone\""},
        {"wait soon", 1, "\"soon\" is not a number of seconds"},
        {"wait -1", 1, "\"-1\" is not a number of seconds"},
        {"wait 1 2", 1, "wait takes 1 argument, not \"2\""},
        {"wait-for Board.later 0", 1, "\"0\" is not a number of seconds above 0"},
        {"clock 1.5", 1, "\"1.5\" is not a whole number of seconds"},
        {"tap Board.txtRows[x]", 1, "\"Board.txtRows[x]\": the element number must be 0 or more"},
        {"tap Board.txtRows[1", 1, "\"Board.txtRows[1\": an element is written [i]"},
        {"tap Canvas//btnGo", 1, "the path \"Canvas//btnGo\" has an empty name"},
        {"expect-pref", 1, "expect-pref needs a key"},
        {"screenshot", 1, "screenshot needs a file name"},
        {"drag Board.btnGo 10", 1, "drag needs how far to move, as DX DY"},
        {"drag Board.btnGo ten 0", 1, "\"ten 0\" is not a distance DX DY"},
    };
    for (const auto& [script, line, why] : cases) {
        const auto parsed = ParseScript(script, CheckTargetField);
        // Stops the test here, as std::get would throw if the script had been accepted.
        ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << script;
        EXPECT_EQ(std::get<ScriptError>(parsed).line, line) << script;
        EXPECT_EQ(std::get<ScriptError>(parsed).why, why) << script;
    }
}

TEST(UiScriptTest, TextsRunToTheEndOfTheLineAndCommentsFollowOtherSteps) {
    // With nullptr as the checker, targets are taken apart but not looked up, so no component has
    // to be registered. The expected text keeps its double space and its #, while the surrounding
    // blanks and the carriage return go.
    const auto parsed = ParseScript(
        "  expect-text Board.txtRows[1] two  words # kept\r\n"
        "tap Canvas/Panel/btnGo   # a comment\n"
        "wait-for Board.later\n"
        "expect-pref CONST_NAME a b\n"
        "clock -3600\n",
        nullptr);
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptStep>>(parsed));
    const auto& steps = std::get<std::vector<ScriptStep>>(parsed);
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].target.component, "Board");
    EXPECT_EQ(steps[0].target.field, "txtRows");
    EXPECT_EQ(steps[0].target.index, 1u);
    EXPECT_EQ(steps[0].text, "two  words # kept");
    // On a tap, unlike a text step, the # starts a comment and the blanks before it are dropped.
    EXPECT_EQ(steps[1].target.path, "Canvas/Panel/btnGo");
    EXPECT_EQ(steps[1].line, 2);
    // No limit was written, so this is the default of 10 seconds.
    EXPECT_EQ(steps[2].seconds, 10);
    // The first word is the key and the rest of the line the value, so a value may contain spaces.
    EXPECT_EQ(steps[3].text, "CONST_NAME");
    EXPECT_EQ(steps[3].value, "a b");
    EXPECT_EQ(steps[4].seconds, -3600);
}

}  // namespace
}  // namespace tf::app
