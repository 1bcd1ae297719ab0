/*
 * Checks how scenes and templates written as JSON become objects in a world. The fixture writes a
 * small content folder, builds a library over it and makes that library the world's scene source;
 * tests then load through the world or ask the library directly. A test component with plain
 * fields and handles shows that values arrive and that references point at the right copy. Other
 * tests rewrite files, so they must do so before the library first reads them, and then compare
 * the reported errors.
 */
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectNames.h"
#include "engine/core/World.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// Has one field of each kind the loader is tested on: number, text, list, and handles to an
// object, a transform and a component.
struct Marker : Component {
    int value = 0;
    std::string label;
    std::vector<float> weights;
    Handle<Object> target;
    Handle<Transform> point;
    Handle<Marker> other;
    // Ties the JSON keys to the members for both loading and printing; a key that isn't listed
    // here is reported as an unknown field.
    static constexpr auto fields =
        authored(field("value", &Marker::value), field("label", &Marker::label), field("weights", &Marker::weights),
                 field("target", &Marker::target), field("point", &Marker::point), field("other", &Marker::other));
};

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        // The name given here is what "type" in the files refers to, so it must be registered
        // before anything is loaded.
        ComponentRegistry::Global().Register<Marker>("Marker");
        std::filesystem::create_directories(folder.path() / "scenes");
        std::filesystem::create_directories(folder.path() / "templates");
        // The position in this list is the scene's build index: Menu is 0 and Battle is 1.
        Write("build.json", R"({"scenes": ["Menu", "Battle"]})");
        Write("scenes/Menu.json", R"({"objects": [
            {"name": "Root", "components": [{"type": "Marker", "value": 1, "label": "menu"}]},
            {"name": "Keeper", "components": [{"type": "Marker", "value": 7}]}
        ]})");
        // The two ways to use a template: a reference to the template itself, and an object made
        // from it that overrides name and position.
        Write("scenes/Battle.json", R"({"objects": [
            {"name": "Spawner", "components": [{"type": "Marker", "target": {"template": "Unit"}}]},
            {"template": "Unit", "name": "Placed", "position": [9, 0, 0]}
        ]})");
        // Reference paths start at the template's root, so "Unit/Head" is the child and "Unit" the
        // root. References run both ways between them, which copying has to rewire.
        Write("templates/Unit.json", R"({"name": "Unit", "position": [1, 2, 3], "children": [
            {"name": "Head", "position": [0, 1, 0],
             "components": [{"type": "Marker", "target": "Unit", "point": "Unit/Head", "other": "Unit/Head"}]}
        ], "components": [{"type": "Marker", "value": 5, "weights": [0.5, 1.5], "target": "Unit/Head"}]})");
        // The build list is read in the constructor, so the files have to be written by now.
        library = std::make_unique<ContentLibrary>(world, folder.path());
        world.SetSceneSource(library.get());
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads it.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(folder.path() / rel) << text; }

    // First, so it is removed only after the world and the library are gone.
    tf_test::TempFolder folder{"tf_content_"};
    World world;
    std::unique_ptr<ContentLibrary> library;
};

TEST_F(ContentTest, ScenesLoadByNameAndIndexAtEndOfFrameAndPersistentObjectsSurvive) {
    ASSERT_TRUE(world.LoadSceneNow("Menu"));
    EXPECT_EQ(world.activeScene().buildIndex, 0);
    Object* root = world.Find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<Marker>()->label, "menu");
    Object* keeper = world.Find("Keeper");
    world.DontDestroyOnLoad(*keeper);
    // The handle turns false once its object is destroyed, whereas the raw pointer would dangle.
    Handle<Object> rootHandle = root;

    // Set to zero to show two things: the load still happens at the end of a frozen frame, and the
    // new scene starts with the scale back at 1.
    world.clock().timeScale = 0;
    ASSERT_TRUE(world.LoadScene(1));
    EXPECT_TRUE(rootHandle);  // not before the frame ends
    world.Step(1.0f / 60);
    EXPECT_FALSE(rootHandle);
    EXPECT_EQ(world.activeScene().name, "Battle");
    EXPECT_EQ(world.Find("Keeper"), keeper);
    EXPECT_NE(world.Find("Spawner"), nullptr);
    EXPECT_FLOAT_EQ(world.clock().timeScale, 1.0f);

    LogCapture log;
    EXPECT_FALSE(world.LoadScene("Nowhere"));
    EXPECT_FALSE(world.LoadScene(9));
    // One entry for the unknown name and one for the index past the end of the list.
    EXPECT_EQ(log.Entries().size(), 2u);
}

TEST_F(ContentTest, TheBuildListSaysWhichSceneHasNoFile) {
    EXPECT_TRUE(library->lastErrors().empty());
    Write("build.json", R"({"scenes": ["Menu", "Harbour", "Battle", 3]})");
    LogCapture log;
    // A second library, because the fixture's own read the old list when it was built.
    ContentLibrary listed(world, folder.path());
    EXPECT_EQ(listed.lastErrors(),
              (std::vector<std::string>{"build.json: scenes[1]: the scene \"Harbour\" has no file scenes/Harbour.json",
                                        "build.json: scenes[3]: expected a scene name"}));
    EXPECT_EQ(log.Entries().size(), 2u);
    // The others keep their indices.
    EXPECT_EQ(listed.BuildList(), (std::vector<std::string>{"Menu", "Harbour", "Battle"}));
}

TEST_F(ContentTest, SpawnedTemplateRewiresInnerReferencesAndKeepsOuterOnes) {
    ASSERT_TRUE(world.LoadSceneNow("Battle"));
    Object* spawner = world.Find("Spawner");
    Object* proto = spawner->GetComponent<Marker>()->target.Get();
    ASSERT_NE(proto, nullptr);
    // The template object serves only as the source for copies and isn't live in the world itself.
    EXPECT_FALSE(proto->live());

    Object& a = world.Instantiate(*proto, {5, 0, 0}, Quaternion(1, 0, 0, 0));
    // Without a position the copy takes the template's own, (1, 2, 3), hence the y of 2 expected
    // below.
    Object& b = world.Instantiate(*proto);
    auto* ma = a.GetComponent<Marker>();
    EXPECT_EQ(ma->value, 5);
    EXPECT_EQ(ma->weights, (std::vector<float>{0.5f, 1.5f}));
    Object* headA = a.FindChild("Head");
    EXPECT_EQ(ma->target.Get(), headA);
    auto* headMarker = headA->GetComponent<Marker>();
    EXPECT_EQ(headMarker->target.Get(), &a);
    EXPECT_EQ(headMarker->point.Get(), &headA->transform());
    EXPECT_EQ(headMarker->other.Get(), headMarker);
    // Each copy points at its own head, not at that of an earlier copy.
    EXPECT_NE(b.GetComponent<Marker>()->target.Get(), headA);
    EXPECT_NEAR(a.transform().position().x, 5, 1e-5);
    EXPECT_NEAR(b.transform().position().y, 2, 1e-5);
    // The head sits at local (0, 1, 0) under a root placed at (5, 0, 0), so its world y is 1.
    EXPECT_NEAR(headA->transform().position().y, 1, 1e-5);

    // A scene object made from the template: a copy with its own name and position.
    Object* placed = world.Find("Placed");
    ASSERT_NE(placed, nullptr);
    EXPECT_NEAR(placed->transform().position().x, 9, 1e-5);
    EXPECT_EQ(placed->GetComponent<Marker>()->target.Get(), placed->FindChild("Head"));

    // Reference to something outside the copied hierarchy stays as it was.
    ma->target = spawner;
    Object& c = world.Instantiate(a);
    EXPECT_EQ(c.GetComponent<Marker>()->target.Get(), spawner);
}

TEST_F(ContentTest, ADerivedTemplateIsACopyWithItsOverriddenFields) {
    // An override key is a component type, preceded by the child's path when the component isn't
    // on the root: "Head Marker" is the Marker on Head.
    Write("templates/Veteran.json", R"({"template": "Unit", "name": "Veteran", "override": {
        "Marker": {"value": 9, "label": "old hand"},
        "Head Marker": {"enabled": false, "point": "Veteran", "weights": [2]}}})");
    // Templates are read when first asked for, so the fixture's library finds this file although
    // it was written later.
    Object* veteran = library->LoadTemplate("Veteran");
    ASSERT_NE(veteran, nullptr) << (library->lastErrors().empty() ? "" : library->lastErrors().front());
    auto* body = veteran->GetComponent<Marker>();
    EXPECT_EQ(body->value, 9);
    EXPECT_EQ(body->label, "old hand");
    EXPECT_EQ(body->weights, (std::vector<float>{0.5f, 1.5f}));  // as the base has it
    Object* head = veteran->FindChild("Head");
    EXPECT_EQ(body->target.Get(), head);  // the copy's own head
    auto* headMarker = head->GetComponent<Marker>();
    EXPECT_FALSE(headMarker->enabled());
    // Paths in an override start at the derived template's name, so "Veteran" means the root of
    // the copy.
    EXPECT_EQ(headMarker->point.Get(), &veteran->transform());
    // An overridden list replaces the base's two weights instead of adding to them.
    EXPECT_EQ(headMarker->weights, (std::vector<float>{2}));
    // The base is untouched.
    EXPECT_EQ(library->LoadTemplate("Unit")->GetComponent<Marker>()->value, 5);

    struct Case {
        std::string overrides;
        std::string expected;
    };
    // In order: a child that doesn't exist, a component the child lacks, a misspelt field, a
    // reference to nothing, and a value that isn't an object.
    const std::vector<Case> cases = {
        {R"({"Tail Marker": {"value": 1}})", "Broken.override.Tail Marker: no object \"Tail\" in the template"},
        {R"({"Head Camera": {"value": 1}})", "Broken.override.Head Camera: no Camera there"},
        {R"({"Marker": {"valeu": 1}})", "Broken Marker.valeu: unknown field"},
        {R"({"Head Marker": {"point": "Broken/Tail"}})", "Broken/Head Marker.point: missing reference"},
        {R"({"Marker": 3})", "Broken.override.Marker: expected an object with fields"},
    };
    for (const auto& c : cases) {
        Write("templates/Broken.json", R"({"template": "Unit", "name": "Broken", "override": )" + c.overrides + "}");
        LogCapture log;
        ContentLibrary fresh(world, folder.path());  // templates are kept once loaded
        EXPECT_EQ(fresh.LoadTemplate("Broken"), nullptr) << c.overrides;
        ASSERT_FALSE(fresh.lastErrors().empty()) << c.overrides;
        // Searching for file name and message joined together also checks that the error names the
        // file at fault.
        EXPECT_NE(fresh.lastErrors().front().find("templates/Broken.json: " + c.expected), std::string::npos)
            << fresh.lastErrors().front();
    }
    // This object has no template behind it, so there is nothing to override and the scene is
    // refused.
    Write("scenes/Menu.json", R"({"objects": [{"name": "Plain", "override": {"Marker": {"value": 1}}}]})");
    EXPECT_FALSE(library->CreateScene(world, "Menu", 5));
    ASSERT_FALSE(library->lastErrors().empty());
    EXPECT_EQ(library->lastErrors().front(),
              "scenes/Menu.json: Plain.override: only an object made from a template has fields to override");
}

TEST_F(ContentTest, GeneratedFilesAreReadWhereTheAuthoredFolderHasNone) {
    tf_test::TempFolder generated{"tf_generated_"};
    std::filesystem::create_directories(generated.path() / "templates");
    std::ofstream(generated.path() / "templates" / "Made.json") << R"({"name": "Made"})";
    std::ofstream(generated.path() / "templates" / "Unit.json") << R"({"name": "NotTheAuthoredOne"})";
    // Unit exists in both folders and Made only in the generated one, so the first shows which
    // folder wins and the second that the other is searched.
    ContentLibrary both(world, folder.path(), generated.path());
    ASSERT_NE(both.LoadTemplate("Made"), nullptr);
    EXPECT_EQ(both.Locate("templates/Made.json"), generated.path() / "templates" / "Made.json");
    EXPECT_EQ(both.LoadTemplate("Unit")->name(), "Unit");
    EXPECT_EQ(both.Locate("templates/Gone.json"), std::nullopt);
}

TEST_F(ContentTest, LayersAreReadByNameOrNumber) {
    // The name has to be defined before the scene loads, since an unknown layer name makes the
    // load fail.
    ObjectNames::Global().DefineLayer(21, "Scenery");
    Write("scenes/Menu.json", R"({"objects": [{"name": "A", "layer": "Scenery", "tag": "MainCamera"},
                                               {"name": "B", "layer": 21}, {"name": "C", "layer": "Default"}]})");
    ASSERT_TRUE(world.LoadSceneNow("Menu"));
    EXPECT_EQ(world.Find("A")->layer(), 21);
    EXPECT_EQ(world.Find("A")->tag(), "MainCamera");
    EXPECT_EQ(world.Find("B")->layer(), 21);
    EXPECT_EQ(world.Find("C")->layer(), 0);
}

TEST_F(ContentTest, BrokenFilesNameFileAndFieldWithoutCrashing) {
    struct Case {
        std::string body;
        std::string expected;
    };
    // The misspellings "valeu" and "Enmy" are deliberate. Each case breaks one thing, and the
    // expected text is only a part of the message.
    const std::vector<Case> cases = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "unknown component \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Marker", "value": "x"}]}]})", "A Marker.value"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Marker", "valeu": 1}]}]})", "valeu: unknown field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Marker", "target": "A/Missing"}]}]})",
         "missing reference \"A/Missing\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Marker", "target": {"template": "Gone"}}]}]})",
         "missing template \"Gone\""},
        {R"({"objects": [{"name": "A", "layer": 40}]})", "A.layer: expected a layer name or a number from 0 to 31"},
        {R"({"objects": [{"name": "A", "layer": "Nowhere"}]})", "A.layer: no layer \"Nowhere\" (layers: Default"},
        {R"({"objects": [{"name": "A", "tag": "Enmy"}]})", "A.tag: no tag \"Enmy\" (tags: MainCamera, Untagged)"},
        {R"({"objects": [ }})", "not valid JSON"},
    };
    for (const auto& c : cases) {
        Write("scenes/Menu.json", c.body);
        LogCapture log;
        EXPECT_FALSE(library->CreateScene(world, "Menu", 5)) << c.body;
        // File name and expected text must appear in the same error, though not necessarily in the
        // first one.
        bool found = false;
        for (const auto& e : library->lastErrors())
            found =
                found || (e.find("scenes/Menu.json") != std::string::npos && e.find(c.expected) != std::string::npos);
        EXPECT_TRUE(found) << c.body << " -> " << (library->lastErrors().empty() ? "" : library->lastErrors()[0]);
        EXPECT_FALSE(log.Entries().empty());
        // A scene that fails leaves nothing behind, not even the object whose other parts were
        // readable.
        EXPECT_TRUE(world.roots().empty());
    }
}

TEST_F(ContentTest, FieldsPrintAsTheyLoad) {
    Object* proto = library->LoadTemplate("Unit");
    ASSERT_NE(proto, nullptr);
    Json printed = SaveFields(*proto->GetComponent<Marker>());
    EXPECT_EQ(printed["value"], 5);
    // A handle is printed as the path from the root, the same form the template file uses.
    EXPECT_EQ(printed["target"], "Unit/Head");
    // 0.5 and 1.5 are exact in binary, so the floats equal these doubles without a tolerance.
    EXPECT_EQ(printed["weights"], Json::array({0.5, 1.5}));
}

}  // namespace
