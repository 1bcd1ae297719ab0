#include "engine/render/DrawList.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TracerRenderer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        Object& o = world.CreateObject("Camera");
        o.transform().SetPosition({0, 0, -10});
        camera = o.AddComponent<Camera>();
    }
    MeshRenderer* Add(Vector3 position, PrimitiveType type = PrimitiveType::Box, int layer = 0) {
        Object& o = world.CreateObject("Renderer");
        o.SetLayer(layer);
        o.transform().SetPosition(position);
        auto* r = o.AddComponent<MeshRenderer>();
        r->primitive = type;
        return r;
    }
    const DrawList& Collect() {
        list.Collect(world, *camera, 16.0f / 9.0f);
        return list;
    }

    World world;
    Camera* camera = nullptr;
    DrawList list;
};

TEST_F(DrawListTest, ThousandsOfBoxesOfAnySizeAndColourMakeOneBatch) {
    for (int i = 0; i < 3000; ++i) {
        auto* r = Add({static_cast<float>(i % 60) - 30, static_cast<float>(i / 60) * 0.5f - 10, 20});
        r->size = {1 + static_cast<float>(i % 3), 1, 1};
        r->color = {static_cast<float>(i % 7) / 7, 0.5f, 0.5f, 1};
    }
    const auto& l = Collect();
    ASSERT_EQ(l.opaque().size(), 1u);
    EXPECT_EQ(l.opaque()[0].instances.size(), 3000u);
}

TEST_F(DrawListTest, BatchesSplitByMeshAndTexture) {
    Add({0, 0, 0});
    Add({1, 0, 0});
    Add({2, 0, 0}, PrimitiveType::Sphere);
    auto texture = Texture::Solid({1, 0, 0, 1});
    Add({3, 0, 0})->texture = texture;
    Add({4, 0, 0})->texture = texture;
    const auto& l = Collect();
    ASSERT_EQ(l.opaque().size(), 3u);
    EXPECT_EQ(l.opaqueInstanceCount(), 5u);
    for (const auto& b : l.opaque())
        EXPECT_EQ(b.instances.size(), b.mesh == GetPrimitiveMesh(PrimitiveType::Sphere).get() ? 1u : 2u);
}

TEST_F(DrawListTest, TakesOnlyTheLayersOfTheCullingMask) {
    Add({0, 0, 0}, PrimitiveType::Box, 0);
    Add({1, 0, 0}, PrimitiveType::Box, 8);
    Add({2, 0, 0}, PrimitiveType::Box, 31);
    struct Case {
        std::uint32_t mask;
        std::size_t drawn;
    };
    for (const Case c : {Case{0xFFFFFFFFu, 3}, Case{1u << 8, 1}, Case{~(1u << 8), 2}, Case{0, 0}, Case{1u << 31, 1}}) {
        SCOPED_TRACE(c.mask);
        camera->cullingMask = c.mask;
        EXPECT_EQ(Collect().opaqueInstanceCount(), c.drawn);
    }
}

TEST_F(DrawListTest, LeavesOutWhatIsOutsideTheViewDisabledOrInactive) {
    Add({0, 0, 0});
    Add({0, 0, -20});   // behind the camera
    Add({200, 0, 0});   // far off to the side
    Add({0, 0, 2000});  // beyond the far plane
    Add({0, 0, 5})->SetEnabled(false);
    Add({0, 1, 5})->gameObject().SetActive(false);
    auto* big = Add({30, 0, 10});  // its centre is outside, its size reaches in
    big->size = {40, 1, 1};
    EXPECT_EQ(Collect().opaqueInstanceCount(), 2u);
}

TEST_F(DrawListTest, TransparentMeshesAreSortedFarToNear) {
    for (float z : {5.0f, 30.0f, 15.0f}) {
        auto* r = Add({0, 0, z});
        r->transparent = true;
    }
    Add({0, 0, 0})->color = {1, 1, 1, 0.5f};
    const auto& l = Collect();
    EXPECT_TRUE(l.opaque().empty());
    ASSERT_EQ(l.transparent().size(), 4u);
    for (std::size_t i = 1; i < l.transparent().size(); ++i)
        EXPECT_GE(l.transparent()[i - 1].distance, l.transparent()[i].distance);
}

TEST_F(DrawListTest, EffectsFollowTheMaskToo) {
    Object& fx = world.CreateObject("Effects");
    fx.SetLayer(5);
    fx.AddComponent<Decal>();
    fx.AddComponent<TracerRenderer>();
    fx.AddComponent<ParticleSystem>()->Emit(3);
    EXPECT_EQ(Collect().decals().size(), 1u);
    EXPECT_EQ(list.tracers().size(), 1u);
    EXPECT_EQ(list.particles().size(), 1u);
    camera->cullingMask = ~(1u << 5);
    Collect();
    EXPECT_TRUE(list.decals().empty());
    EXPECT_TRUE(list.tracers().empty());
    EXPECT_TRUE(list.particles().empty());
}

TEST(CameraTest, DrawOrderFollowsDepthAndMainIsTheTaggedCamera) {
    World world;
    Object& a = world.CreateObject("A");
    Object& b = world.CreateObject("B");
    Object& c = world.CreateObject("C");
    auto* ca = a.AddComponent<Camera>();
    auto* cb = b.AddComponent<Camera>();
    auto* cc = c.AddComponent<Camera>();
    ca->depth = 1;
    cb->depth = -1;
    cc->depth = 1;
    b.SetTag("MainCamera");
    EXPECT_EQ(Camera::DrawOrder(world), (std::vector<Camera*>{cb, ca, cc}));
    EXPECT_EQ(Camera::main(), cb);
    cb->SetEnabled(false);
    EXPECT_EQ(Camera::DrawOrder(world), (std::vector<Camera*>{ca, cc}));
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(CameraTest, ProjectsWorldPointsOntoTheScreenFromTheTopLeft) {
    World world;
    Object& o = world.CreateObject("Camera");
    auto* cam = o.AddComponent<Camera>();
    cam->fieldOfView = 90;
    const Vector2 screen(200, 100);
    const Vector3 centre = cam->WorldToScreenPoint({0, 0, 10}, screen);
    EXPECT_NEAR(centre.x, 100, 1e-3f);
    EXPECT_NEAR(centre.y, 50, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    // 45 degrees up reaches the top edge; +X is to the right.
    const Vector3 top = cam->WorldToScreenPoint({0, 10, 10}, screen);
    EXPECT_NEAR(top.y, 0, 1e-3f);
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}, screen).x, 100);
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -10}, screen).z, 0);
}

}  // namespace
