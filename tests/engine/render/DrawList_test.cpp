/*
 * Checks which renderers a DrawList takes from a world and how it groups them: instanced batches,
 * coarser mesh levels, shadow casters, merged static geometry, sorted transparent meshes and
 * effects. Most tests place renderers with Add, gather them through the fixture's camera with
 * Collect, and read the batches back; the shadow tests call CollectCasters with a hand-made
 * ShadowFit instead. Both calls refill the same list, so results must be read before the next one.
 * The camera tests at the end need no list and cover draw order, the main camera and screen
 * projection.
 */
#include "engine/render/DrawList.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/StaticGeometry.h"
#include "engine/render/TracerRenderer.h"
#include "support/RenderTestWorld.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

using namespace engine;

namespace {

class DrawListTest : public tf::testing::RenderTest {
protected:
    // Returns the renderer so a test can go on to change its size, colour or flags; these count as
    // long as they are set before the list is collected.
    MeshRenderer* Add(Vector3 position, PrimitiveType type = PrimitiveType::Box, int layer = 0) {
        Object& o = world.CreateObject("Renderer");
        o.SetLayer(layer);
        o.transform().SetPosition(position);
        auto* r = o.AddComponent<MeshRenderer>();
        r->primitive = type;
        return r;
    }
    // Refills the fixture's only list and returns a reference to it, not a copy: a later call
    // changes what an earlier result shows.
    const DrawList& Collect() {
        list.Collect(world, *camera, {1920, 1080});
        return list;
    }
};

TEST_F(DrawListTest, ThousandsOfBoxesOfAnySizeAndColourMakeOneBatch) {
    for (int i = 0; i < 3000; ++i) {
        // Sixty columns by fifty rows: x runs from -30 to 29 and y from -10 to 14.5, all at z =
        // 20. The grid has to stay inside the view, since all 3000 instances are expected.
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
    // Two plain boxes, one sphere and two boxes sharing a texture: three batches for five
    // instances. The boxes use one mesh, so only the texture keeps their two batches apart.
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
    // The boxes sit on layers 0, 8 and 31. Bit 8 alone draws one, its complement the other two,
    // and bit 31 checks the top end of the mask, which is why the shifts use unsigned literals.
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
    // The box at the origin and the big one remain. The big one is 40 wide around x = 30, so it
    // spans x = 10 to 50; culling by its centre alone would lose it.
    EXPECT_EQ(Collect().opaqueInstanceCount(), 2u);
}

TEST_F(DrawListTest, ADrawnModelFollowsItsParentsMoveAndItsOwnSizeAndCentreFromFrameToFrame) {
    Object& holder = world.CreateObject("Holder");
    holder.transform().SetPosition({0, 0, 10});
    MeshRenderer* r = Add({0, 0, 0});
    r->transform().SetParent(&holder.transform(), false);
    // Collects anew on each call, so the matrix reflects the changes made just before. If nothing
    // was drawn, at() throws instead of reading past the end.
    const auto drawn = [&] {
        Collect();
        return list.opaque().at(0).instances.at(0).model;
    };
    // The child sits unrotated at its parent's origin, so the holder's matrix stands in for its
    // own. Size is applied to the mesh first and the centre offset after it, so the offset is not
    // stretched by the size.
    const auto expected = [&] {
        return glm::scale(glm::translate(holder.transform().localToWorldMatrix(), r->center), r->size);
    };
    EXPECT_EQ(drawn(), expected());
    holder.transform().SetPosition({2, 1, 12});
    holder.transform().SetRotation(Quaternion(Vector3(0, 0.7f, 0)));
    EXPECT_EQ(drawn(), expected());
    r->size = {3, 1, 2};
    EXPECT_EQ(drawn(), expected());
    r->center = {0, 0.5f, 0};
    EXPECT_EQ(drawn(), expected());
}

TEST_F(DrawListTest, RoundMeshesSmallOnScreenAreDrawnByCoarserLevelsWithTheirOwnTransformAndColour) {
    // At 1080 pixels and 60 degrees a sphere of diameter 1 spans about 468 / distance pixels of radius.
    struct Case {
        float distance;
        std::size_t level;  // 0: the full mesh
    };
    const Mesh& full = *GetPrimitiveMesh(PrimitiveType::Sphere);
    ASSERT_EQ(full.coarserLevels().size(), 2u);
    // By the formula above the radii are about 94, 19, 9.4 and 3.9 pixels: the first two keep the
    // full mesh, the others take the first and the second coarser level.
    for (const Case c : {Case{5, 0}, Case{25, 0}, Case{50, 1}, Case{120, 2}}) {
        SCOPED_TRACE(c.distance);
        // Each case gets its own world, so the list holds this one ball and nothing from the cases
        // before.
        World w;
        Object& eye = w.CreateObject("Camera");
        auto* cam = eye.AddComponent<Camera>();
        Object& o = w.CreateObject("Ball");
        o.transform().SetPosition({0.3f, -0.2f, c.distance});
        o.transform().SetRotation(Quaternion(Vector3(0.2f, 0.5f, 0)));
        auto* r = o.AddComponent<MeshRenderer>();
        r->primitive = PrimitiveType::Sphere;
        r->color = {0.2f, 0.4f, 0.6f, 1};
        list.Collect(w, *cam, {1920, 1080});
        ASSERT_EQ(list.opaque().size(), 1u);
        // Level 0 is the mesh itself and is not stored among the coarser ones, hence the shift by
        // one: level 2 is coarserLevels()[1].
        const Mesh* expected = c.level == 0 ? &full : full.coarserLevels()[c.level - 1].mesh.get();
        EXPECT_EQ(list.opaque()[0].mesh, expected);
        ASSERT_EQ(list.opaque()[0].instances.size(), 1u);
        const MeshInstance& drawn = list.opaque()[0].instances[0];
        EXPECT_EQ(drawn.model, r->ModelMatrix());
        EXPECT_EQ(drawn.color, r->color);
    }
    // Each level is coarser than the one before and fills the same sphere.
    std::size_t triangles = full.indices().size();
    for (const MeshLevel& l : full.coarserLevels()) {
        EXPECT_LT(l.mesh->indices().size(), triangles);
        // Carried over so that each level is compared with the one before it, not with the full
        // mesh.
        triangles = l.mesh->indices().size();
        EXPECT_NEAR(l.mesh->boundsRadius(), full.boundsRadius(), 1e-5f);
    }
}

TEST_F(DrawListTest, ShadowCastersUnderATexelAcrossCastNoneAndSmallOnesCastByACoarserLevel) {
    const Mesh& sphere = *GetPrimitiveMesh(PrimitiveType::Sphere);
    Add({0, 0, 0})->size = {0.04f, 0.04f, 0.04f};  // 0.7 texels across its diagonal
    Add({1, 0, 0})->size = {0.5f, 0.5f, 0.5f};
    Add({2, 0, 0}, PrimitiveType::Sphere);  // 5 texels of radius
    // The 0.1 is the size of a texel: the smallest box has a diagonal of 0.04 * sqrt(3) = 0.069,
    // or 0.7 texels, while the 0.5 box spans almost 9 and still casts.
    const ShadowFit fit{glm::orthoLH_NO(-50.0f, 50.0f, -50.0f, 50.0f, -50.0f, 50.0f), 0.1f, {0, -1, 0}, 100, 100};
    list.CollectCasters(world, fit, Frustum(fit.viewProj), ~0u);
    ASSERT_EQ(list.opaque().size(), 2u);
    EXPECT_EQ(list.opaqueInstanceCount(), 2u);
    // Found by name because the order of the batches is not part of the test; a coarser level
    // carries the name of its full mesh.
    const auto ball = std::find_if(list.opaque().begin(), list.opaque().end(),
                                   [](const MeshBatch& b) { return b.mesh->name() == "Sphere"; });
    ASSERT_NE(ball, list.opaque().end());
    EXPECT_EQ(ball->mesh, sphere.coarserLevels().back().mesh.get());

    // A block casts by a plain box.
    MeshRenderer* block = Add({3, 0, 0}, PrimitiveType::Block);
    block->size = {1, 3, 1};
    list.CollectCasters(world, fit, Frustum(fit.viewProj), ~0u);
    ASSERT_EQ(list.opaque().size(), 3u);
    EXPECT_TRUE(std::any_of(list.opaque().begin(), list.opaque().end(),
                            [&](const MeshBatch& b) { return b.mesh == &block->mesh()->depthMesh(); }));
    // Without this the check above would also pass if a block simply cast by the mesh it is drawn
    // with.
    EXPECT_NE(&block->mesh()->depthMesh(), block->mesh().get());
}

TEST_F(DrawListTest, ShadowCastersAreThoseThatCastWhoseShadowCanFallInTheReceiversView) {
    // The sun straight above; the receivers are what a camera at the origin sees over 40 m ahead.
    camera->transform().SetPosition({0, 0, 0});
    Add({0, 30, 20});  // above the view: its shadow falls into it
    Add({0, 0, 20});   // in the view
    Add({0, 0, -20});  // behind the camera: its shadow falls behind too
    Add({60, 0, 20});  // far to the side
    Add({0, 0, 25})->castShadows = false;
    const ShadowFit fit{glm::orthoLH_NO(-100.0f, 100.0f, -100.0f, 100.0f, -100.0f, 100.0f), 0.1f, {0, -1, 0}, 200, 40};
    // The receivers' view is the camera's own, but its far plane is pulled in to fit.ahead, 40
    // here, so casters are judged by the stretch that gets shadows and not by the whole view.
    const Frustum receivers(camera->ProjectionMatrix(16.0f / 9.0f, fit.ahead) * camera->ViewMatrix());
    list.CollectCasters(world, fit, receivers, ~0u);
    ASSERT_EQ(list.opaque().size(), 1u);
    std::vector<float> heights;
    // Column 3 of a model matrix is its translation, so y is the height the box was placed at.
    // Sorting makes the comparison independent of instance order.
    for (const MeshInstance& i : list.opaque()[0].instances) heights.push_back(i.model[3].y);
    std::sort(heights.begin(), heights.end());
    EXPECT_EQ(heights, (std::vector<float>{0, 30}));

    // The same two, once they have stood still long enough to be merged.
    StaticGeometry still;
    // Runs kSettleFrames + 1 updates, because the first one only meets the boxes and the count of
    // still frames can start from there.
    for (int i = 0; i <= StaticGeometry::kSettleFrames; ++i) still.Update(world);
    list.CollectCasters(world, fit, receivers, ~0u, &still);
    EXPECT_EQ(list.opaqueInstanceCount(), 0u);
    ASSERT_EQ(list.merged().size(), 1u);
    // One draw covers exactly the indices of two boxes: the casters culled before stay out after
    // merging too.
    EXPECT_EQ(list.merged()[0].indexCount, 2 * GetPrimitiveMesh(PrimitiveType::Box)->indices().size());
}

TEST_F(DrawListTest, TransparentMeshesAreSortedFarToNear) {
    for (float z : {5.0f, 30.0f, 15.0f}) {
        auto* r = Add({0, 0, z});
        r->transparent = true;
    }
    // Not flagged transparent; an alpha below 1 is enough to move it out of the opaque batches.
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
    // Emit puts particles into the system at once, so no world step is needed before collecting.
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
    // Lower depth draws first. ca and cc tie at 1 and keep the order they were created in.
    EXPECT_EQ(Camera::DrawOrder(world), (std::vector<Camera*>{cb, ca, cc}));
    EXPECT_EQ(Camera::main(), cb);
    cb->SetEnabled(false);
    EXPECT_EQ(Camera::DrawOrder(world), (std::vector<Camera*>{ca, cc}));
    // With the tagged camera disabled there is no main camera; the enabled but untagged ones do
    // not take its place.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(CameraTest, ProjectsWorldPointsOntoTheScreenFromTheTopLeft) {
    World world;
    Object& o = world.CreateObject("Camera");
    auto* cam = o.AddComponent<Camera>();
    // With a vertical view of 90 degrees, half the visible height equals the distance: at z = 10
    // the point y = 10 lies on the top edge, which is screen y = 0.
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
    // z is the depth along the view, so a negative value tells callers the point is behind the
    // camera.
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -10}, screen).z, 0);
}

}  // namespace
