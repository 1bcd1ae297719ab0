/*
 * Checks that scene content can refer to layers, tags and surfaces by name, and that wrong names
 * are reported. Each test hands a small JSON object to Build, which runs it through the content
 * loader, keeps the resulting objects in built and returns the loader's errors. Good input must
 * give no errors and the right constants; bad input must give messages naming file, object and
 * field.
 */
#include "player/Layers.h"
#include "player/Surface.h"
#include "player/SurfaceType.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

namespace tf::testing {
namespace {

using ::testing::HasSubstr;

class ContentNamesTest : public GameFixture {
protected:
    // Builds one object entry as a scene file would; the errors as the loader words them.
    std::vector<std::string> Build(const char* object) {
        engine::LoadContext ctx;
        ctx.file = "scenes/Test.json";
        // Replaces the objects of the previous call, so a reference taken from built is valid only
        // until the next Build.
        built = content->BuildObjects(engine::Json::array({engine::Json::parse(object)}), ctx);
        return ctx.errors;
    }
    std::vector<std::unique_ptr<engine::Object>> built;
};

TEST_F(ContentNamesTest, TheGamesLayersTagsAndSurfacesAreKnownByName) {
    ASSERT_THAT(Build(R"({"name": "Crate", "layer": "Damageable", "tag": "Enemy",
                          "components": [{"type": "Surface", "surface": [{"surface": "Wood"}, {"surface": 5}]}]})"),
                ::testing::IsEmpty());
    const engine::Object& crate = *built.front();
    EXPECT_EQ(crate.layer(), Layers::Damageable);
    EXPECT_EQ(crate.tag(), Tags::Enemy);
    const auto& surfaces = crate.GetComponent<Surface>()->surface;
    ASSERT_EQ(surfaces.size(), 2u);
    EXPECT_EQ(surfaces[0].surface, SurfaceType::Wood);
    // A surface may also be given as a number, counted from 0 in the order the error message lists
    // them: 5 is Metal.
    EXPECT_EQ(surfaces[1].surface, SurfaceType::Metal);
    // Walks the game's own name table, so a layer added to it is covered without touching this
    // test.
    for (const auto& [layer, name] : Layers::kNames) {
        ASSERT_THAT(Build(("{\"name\": \"O\", \"layer\": \"" + std::string(name) + "\"}").c_str()),
                    ::testing::IsEmpty());
        EXPECT_EQ(built.front()->layer(), layer) << name;
    }
    ASSERT_THAT(Build(R"({"name": "Fx", "layer": "IgnoreRaycast"})"), ::testing::IsEmpty());
    EXPECT_EQ(built.front()->layer(), Layers::IgnoreRaycast);
}

TEST_F(ContentNamesTest, AMisspeltNameIsAnErrorNamingFileAndField) {
    EXPECT_THAT(Build(R"({"name": "Crate", "layer": "Damagable"})"),
                ::testing::ElementsAre(HasSubstr("scenes/Test.json: Crate.layer: no layer \"Damagable\"")));
    EXPECT_THAT(Build(R"({"name": "Crate", "tag": "Enemies"})"),
                ::testing::ElementsAre(HasSubstr("scenes/Test.json: Crate.tag: no tag \"Enemies\"")));
    // Both entries must be reported, in order, so loading goes on after the first bad one. The
    // number 8 fails because the eight surfaces end at 7.
    EXPECT_THAT(
        Build(
            R"({"name": "Crate", "components": [{"type": "Surface", "surface": [{"surface": "Wod"}, {"surface": 8}]}]})"),
        ::testing::ElementsAre("scenes/Test.json: Crate Surface.surface[0].surface: expected one of Default, Blood, "
                               "Concrete, Dirt, Glass, Metal, Water, Wood",
                               "scenes/Test.json: Crate Surface.surface[1].surface: expected one of Default, Blood, "
                               "Concrete, Dirt, Glass, Metal, Water, Wood"));
}

}  // namespace
}  // namespace tf::testing
