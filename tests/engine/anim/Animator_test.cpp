#include "engine/anim/Animator.h"
#include "engine/anim/AnimComponents.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// A figure with an arm: kneeling while bound, rising on "Up" to stand idle, walking and idling
// on their triggers. The rise is keyed; the walk is a procedural swing.
constexpr const char* kFigure = R"({
  "name": "Figure",
  "components": [{
    "type": "Animator",
    "defaultState": "Bound",
    "clips": [
      {"name": "Kneel", "length": 1, "loop": true,
       "tracks": [{"part": "Figure/Arm", "keys": [{"time": 0, "position": [0, -0.5, 0], "rotation": [40, 0, 0]}]}]},
      {"name": "Rise", "length": 1,
       "tracks": [{"part": "Figure/Arm", "keys": [{"time": 0, "position": [0, -0.5, 0]}, {"time": 1, "position": [0, 0, 0]}]}]},
      {"name": "Walk", "length": 1, "loop": true,
       "tracks": [{"part": "Figure/Arm", "waves": [{"rotation": [30, 0, 0], "cycles": 1}]}]}
    ],
    "states": [{"name": "Bound", "clip": "Kneel"}, {"name": "Rise", "clip": "Rise"},
               {"name": "Idle"}, {"name": "Walk", "clip": "Walk"}],
    "transitions": [
      {"from": "Bound", "to": "Rise", "trigger": "Up", "duration": 0},
      {"from": "Rise", "to": "Idle", "duration": 0},
      {"from": "Idle", "to": "Walk", "trigger": "Walk", "duration": 0.5},
      {"from": "Any", "to": "Idle", "trigger": "Idle", "duration": 0}
    ]
  }],
  "children": [{"name": "Arm", "position": [0, 1.5, 0]}]
})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        RegisterAnimComponents();
    }
    // Loads the entry as the template file "Figure" and spawns a copy; the load's errors.
    std::vector<std::string> Spawn(const std::string& entry) {
        std::filesystem::create_directories(root / "templates");
        std::ofstream(root / "templates" / "Figure.json") << entry;
        ContentLibrary library(world, root);
        Object* proto = library.LoadTemplate("Figure");
        if (!proto) return library.lastErrors();
        figure = &world.Instantiate(*proto);
        return {};
    }
    Animator& animator() { return *figure->GetComponent<Animator>(); }
    Transform& arm() { return *figure->transform().Find("Arm"); }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 50 + 0.5f); ++i) world.Step(0.02f);
    }

    void TearDown() override { std::filesystem::remove_all(root); }

    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("tf_anim_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    World world;
    Object* figure = nullptr;
};

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndWaitForAStateThatCanLeaveOnThem) {
    ASSERT_THAT(Spawn(kFigure), ::testing::IsEmpty());
    EXPECT_TRUE(animator().IsInState("Bound"));
    // A trigger the bound state cannot leave on waits; "Up" is taken at the next frame.
    animator().SetTrigger("Walk");
    Seconds(0.5f);
    EXPECT_TRUE(animator().IsInState("Bound"));
    animator().SetTrigger("Up");
    Seconds(0.02f);
    EXPECT_TRUE(animator().IsInState("Rise"));
    EXPECT_FALSE(animator().IsTriggerSet("Up"));
    // The rise ends into idle by itself, where the waiting "Walk" is taken at once.
    Seconds(1.1f);
    EXPECT_TRUE(animator().IsInState("Walk"));
    EXPECT_FALSE(animator().IsTriggerSet("Walk"));
    animator().SetTrigger("Idle");
    Seconds(0.02f);
    EXPECT_TRUE(animator().IsInState("Idle"));
    // Into the state that already plays: the trigger is used up and the state plays on.
    Seconds(0.6f);
    animator().SetTrigger("Idle");
    Seconds(0.02f);
    EXPECT_TRUE(animator().IsInState("Idle"));
    EXPECT_FALSE(animator().IsTriggerSet("Idle"));
    EXPECT_GT(animator().stateTime(), 0.5f);
}

TEST_F(AnimatorTest, ClipsPoseThePartFromItsRestAndTransitionsBlend) {
    ASSERT_THAT(Spawn(kFigure), ::testing::IsEmpty());
    // The default state's pose shows before the first frame.
    EXPECT_NEAR(arm().localPosition().y, 1.0f, 1e-5f);
    EXPECT_NEAR(glm::angle(arm().localRotation()), glm::radians(40.0f), 1e-4f);
    animator().SetTrigger("Up");
    Seconds(0.52f);  // a frame to take the trigger, then half the keyed rise
    EXPECT_NEAR(arm().localPosition().y, 1.25f, 0.02f);
    EXPECT_NEAR(glm::angle(arm().localRotation()), 0.0f, 1e-4f);
    Seconds(0.56f);
    ASSERT_TRUE(animator().IsInState("Idle"));
    EXPECT_NEAR(arm().localPosition().y, 1.5f, 1e-5f);
    // The walk's swing peaks a quarter cycle in; half a second of blending softens it meanwhile.
    animator().SetTrigger("Walk");
    Seconds(0.02f);
    Seconds(0.24f);
    EXPECT_TRUE(animator().inTransition());
    const float blended = glm::degrees(glm::angle(arm().localRotation()));
    EXPECT_GT(blended, 5.0f);
    EXPECT_LT(blended, 25.0f);
    Seconds(1.0f);
    EXPECT_FALSE(animator().inTransition());
    EXPECT_NEAR(glm::degrees(glm::angle(arm().localRotation())), 30.0f, 0.5f);
}

TEST_F(AnimatorTest, ADisabledAnimatorLeavesThePoseAndKeepsItsTriggers) {
    ASSERT_THAT(Spawn(kFigure), ::testing::IsEmpty());
    animator().SetTrigger("Up");
    Seconds(0.5f);
    animator().SetEnabled(false);
    const Vector3 held = arm().localPosition();
    // Something else (a falling body) may move the part meanwhile; the animator leaves it.
    arm().SetLocalPosition(held + Vector3(0, 0, 1));
    animator().SetTrigger("Idle");
    Seconds(2.0f);
    EXPECT_EQ(arm().localPosition(), held + Vector3(0, 0, 1));
    EXPECT_TRUE(animator().IsInState("Rise"));
    EXPECT_TRUE(animator().IsTriggerSet("Idle"));
    animator().SetEnabled(true);
    Seconds(0.02f);
    EXPECT_TRUE(animator().IsInState("Idle"));
}

TEST_F(AnimatorTest, AnUnknownTriggerIsIgnoredWithOneWarning) {
    ASSERT_THAT(Spawn(kFigure), ::testing::IsEmpty());
    LogCapture log;
    animator().SetTrigger("Jump");
    animator().SetTrigger("Jump");
    EXPECT_FALSE(animator().IsTriggerSet("Jump"));
    EXPECT_EQ(log.Count("the animator of \"Figure\" has no transition on the trigger \"Jump\""), 1);
}

TEST_F(AnimatorTest, ContentNamingUnknownStatesAndClipsIsAnErrorNamingFileAndField) {
    Json j = Json::parse(kFigure);
    auto& a = j["components"][0];
    a["states"][1]["clip"] = "Rize";
    a["transitions"][2]["to"] = "Run";
    a["transitions"][3]["trigger"] = "";
    a["defaultState"] = "Sitting";
    EXPECT_THAT(
        Spawn(j.dump()),
        ::testing::ElementsAre(
            "templates/Figure.json: Figure Animator.states[1]: state \"Rise\" plays the unknown clip \"Rize\"",
            "templates/Figure.json: Figure Animator.transitions[2]: unknown state \"Run\" to enter",
            "templates/Figure.json: Figure Animator.transitions[3]: a transition from any state needs a trigger",
            "templates/Figure.json: Figure Animator.defaultState: unknown state \"Sitting\""));
}

}  // namespace
