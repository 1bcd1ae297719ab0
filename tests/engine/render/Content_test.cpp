/*
 * Loads content through a ContentLibrary and checks what ends up in the world: the showcase scene,
 * component fields read from JSON, and the water template. Before each test the fixture registers
 * the render, UI and physics components and makes the library the world's scene source, which has
 * to happen before a scene is loaded by name. The scene and template tests hold a LogCapture
 * across the load, so an error logged on the way fails them even when the expected objects appear.
 */
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/render/WaterSurface.h"
#include "engine/ui/UiComponents.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class RenderContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        // The showcase is made of engine components: its UI canvas and colliders load too.
        RegisterRenderComponents();
        RegisterUiComponents();
        RegisterPhysicsComponents();
        world.SetSceneSource(&library);
    }
    World world;
    // Takes world by reference, so it must stay declared below it: members are constructed in
    // declaration order.
    ContentLibrary library{world, TF_CONTENT_DIR, TF_GENERATED_CONTENT_DIR};
};

TEST_F(RenderContentTest, ShowcaseLoadsWithItsCameraLightSkyTerrainAndEffects) {
    LogCapture log;
    ASSERT_TRUE(world.LoadSceneNow("showcase"));
    for (const auto& e : log.Entries()) EXPECT_NE(e.level, LogLevel::Error) << e.message;
    ASSERT_NE(Camera::main(), nullptr);
    RenderSettings* settings = RenderSettings::Current(world);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->fog);
    ASSERT_TRUE(settings->skybox);
    EXPECT_NE(Light::Sun(world), nullptr);
    EXPECT_EQ(Light::Sun(world), settings->sun.Get());
    EXPECT_EQ(world.FindObjectsOfType<TerrainRenderer>().size(), 1u);
    EXPECT_GE(world.FindObjectsOfType<MeshRenderer>().size(), 20u);
    EXPECT_GE(world.FindObjectsOfType<ParticleSystem>().size(), 3u);
    EXPECT_GE(world.FindObjectsOfType<Decal>().size(), 1u);
    // Thirty steps of 1/30 s give the effects one second to emit. The count is summed over all
    // systems, so a single one with nothing alive does not fail the test.
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 30);
    int live = 0;
    for (auto* p : world.FindObjectsOfType<ParticleSystem>()) live += p->particleCount();
    EXPECT_GT(live, 0);
}

TEST_F(RenderContentTest, FieldsAreReadByNameAndBadNamesAreReported) {
    LoadContext ctx;
    ctx.file = "test.json";
    MeshRenderer r;
    ASSERT_TRUE(LoadFields(Json::parse(R"({"primitive": "Capsule", "color": "#ff0000", "texture": "Smoke"})"), r, ctx));
    EXPECT_EQ(r.primitive, PrimitiveType::Capsule);
    EXPECT_EQ(r.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(r.texture, Texture::Load("Smoke"));

    EXPECT_FALSE(LoadFields(Json::parse(R"({"primitive": "Cone"})"), r, ctx));
    // The same ctx serves every load here and gathers errors, so back() is the message of the
    // latest failure.
    ASSERT_FALSE(ctx.errors.empty());
    EXPECT_NE(ctx.errors.back().find("expected one of Box, Sphere, Capsule, Cylinder, Plane, Quad"), std::string::npos);

    ParticleSystem ps;
    ASSERT_TRUE(LoadFields(Json::parse(R"({"sizeOverLifetime": [[0, 1], [1, 3]],
        "colorOverLifetime": {"colorKeys": [[0, "#ffffff"], [1, [1, 0, 0]]], "alphaKeys": [[0, 1], [1, 0]]}})"),
                           ps, ctx));
    // Halfway between the keys 1 and 3 the curve gives 2; in the same way alpha falls from 1 to
    // 0.5.
    EXPECT_FLOAT_EQ(ps.sizeOverLifetime.Evaluate(0.5f), 2);
    EXPECT_FLOAT_EQ(ps.colorOverLifetime.Evaluate(1).g, 0);
    EXPECT_FLOAT_EQ(ps.colorOverLifetime.Evaluate(0.5f).a, 0.5f);
    // A key with a time but no value is refused.
    EXPECT_FALSE(LoadFields(Json::parse(R"({"sizeOverLifetime": [[0]]})"), ps, ctx));
}

TEST_F(RenderContentTest, TheWaterTemplateMakesASeaWithWaves) {
    LogCapture log;
    Object* proto = library.LoadTemplate("Water");
    ASSERT_NE(proto, nullptr) << library.LastError();
    Object& sea = world.Instantiate(*proto, {0, 0, 0}, IdentityRotation());
    world.Step(1.0f / 60);
    for (const auto& e : log.Entries()) EXPECT_NE(e.level, LogLevel::Error) << e.message;
    const auto* renderer = sea.GetComponent<MeshRenderer>();
    ASSERT_NE(sea.GetComponent<WaterSurface>(), nullptr);
    EXPECT_TRUE(renderer->transparent);
    EXPECT_EQ(renderer->mesh()->name(), "Water");
}

}  // namespace
