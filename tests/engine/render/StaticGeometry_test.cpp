/*
 * Checks how renderers that stand still are merged into shared meshes and how they come apart
 * again. Props are put into a world and StaticGeometry is updated by hand, one call for a frame;
 * after enough unchanged updates a prop moves from the loose list into the group for its texture.
 * The tests then change, remove or add props and see who is grouped, who is loose and whether the
 * merged vertices still match. A DrawList collected from the result shows what would be drawn.
 */
#include "engine/render/StaticGeometry.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "support/RenderTestWorld.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

class StaticGeometryTest : public tf::testing::RenderTest {
protected:
    // The turn, the uneven size and the shifted centre make a merge that skips or misorders part
    // of the model matrix put vertices in the wrong place. Props without a texture share the null
    // one, and so can share a group.
    MeshRenderer* Add(Vector3 position, Color color, std::shared_ptr<Texture> texture = nullptr) {
        Object& o = world.CreateObject("Prop");
        o.transform().SetPosition(position);
        o.transform().SetRotation(Quaternion(Vector3(0, 0.4f, 0.1f)));
        auto* r = o.AddComponent<MeshRenderer>();
        r->size = {2, 1, 3};
        r->center = {0, 0.5f, 0};
        r->color = color;
        r->texture = std::move(texture);
        return r;
    }
    // Makes kSettleFrames + 1 updates: one to meet a new renderer and the rest for it to stand
    // still through.
    void Settle() {
        for (int i = 0; i <= StaticGeometry::kSettleFrames; ++i) still.Update(world);
    }
    // Null when the renderer is in no group. The pointer leads into the groups as they are now, so
    // the tests ask again after an update.
    const StillGroup* GroupOf(const MeshRenderer* r) const {
        for (const StillGroup& g : still.groups())
            if (std::find(g.renderers.begin(), g.renderers.end(), r) != g.renderers.end()) return &g;
        return nullptr;
    }
    // Compares addresses without following them, as the destroyed case below needs. A renderer
    // neither loose nor in a group is not drawn.
    bool Loose(const MeshRenderer* r) const {
        return std::find(still.loose().begin(), still.loose().end(), r) != still.loose().end();
    }
    // Every vertex of the renderer's mesh stands in the group where its model matrix puts it,
    // in the renderer's colour.
    static ::testing::AssertionResult Holds(const StillGroup& g, const MeshRenderer& r) {
        // The group's renderers and members run in parallel, so a place in one is a place in the
        // other. The renderer must be in the group, or the index runs past the end.
        const auto at = std::find(g.renderers.begin(), g.renderers.end(), &r) - g.renderers.begin();
        const StillLevel& level = g.levels[g.members[static_cast<std::size_t>(at)].firstLevel];
        const Mesh& own = *r.mesh();
        if (level.indexCount != own.indices().size()) return ::testing::AssertionFailure() << "index count differs";
        for (std::size_t i = 0; i < own.indices().size(); ++i) {
            const MeshVertex& mine = own.vertices()[own.indices()[i]];
            // Corners are compared through the indices, so the merge may order its vertices as it
            // likes. The level's range starts at firstIndex, and the values there point into the
            // vertices the whole group shares.
            const MeshVertex& merged = g.mesh->vertices()[g.mesh->indices()[level.firstIndex + i]];
            const Vector3 placed = Vector3(r.ModelMatrix() * Vector4(mine.position, 1));
            if (glm::distance(merged.position, placed) > 1e-4f)
                return ::testing::AssertionFailure() << "vertex " << i << " is not where the renderer puts it";
            // Compared exactly, while positions get a tolerance: the merge has to form the very
            // same product of vertex and renderer colour.
            if (merged.color.r != mine.color.r * r.color.r || merged.color.g != mine.color.g * r.color.g)
                return ::testing::AssertionFailure() << "vertex " << i << " lost the renderer's colour";
        }
        // The shadow map draws the renderer's depth mesh where the renderer puts it.
        const Mesh& depth = own.depthMesh();
        // The depth mesh can have other triangles than the visible one, so it has its own range.
        // castFirst counts in castIndices, but those indices still refer to the group's shared
        // vertices.
        if (level.castCount != depth.indices().size()) return ::testing::AssertionFailure() << "shadow indices differ";
        for (std::size_t i = 0; i < level.castCount; ++i) {
            const Vector3 placed = Vector3(r.ModelMatrix() * Vector4(depth.vertices()[depth.indices()[i]].position, 1));
            if (glm::distance(g.mesh->vertices()[g.castIndices[level.castFirst + i]].position, placed) > 1e-4f)
                return ::testing::AssertionFailure() << "shadow corner " << i << " is not where the renderer puts it";
        }
        return ::testing::AssertionSuccess();
    }

    StaticGeometry still;
};

TEST_F(StaticGeometryTest, StillRenderersMergeByTextureKeepingEachOnesPlaceAndColourAndAreDrawnFromTheMerge) {
    auto brick = Texture::Solid({0.6f, 0.3f, 0.2f, 1});
    MeshRenderer* red = Add({-2, 0, 5}, {1, 0, 0, 1});
    MeshRenderer* green = Add({3, 1, 8}, {0, 1, 0, 1});
    MeshRenderer* wall = Add({0, 0, 12}, {1, 1, 1, 1}, brick);
    wall->primitive = PrimitiveType::Block;  // cast by a plain box's triangles
    MeshRenderer* glass = Add({1, 0, 4}, {1, 1, 1, 0.5f});
    MeshRenderer* behind = Add({0, 0, -30}, {0, 0, 1, 1});

    still.Update(world);
    EXPECT_EQ(still.loose().size(), 5u) << "nothing merges before it has stood still a while";
    Settle();
    for (const MeshRenderer* r : {red, green, behind}) ASSERT_EQ(GroupOf(r), GroupOf(red));
    ASSERT_NE(GroupOf(wall), nullptr);
    EXPECT_NE(GroupOf(wall), GroupOf(red));
    EXPECT_EQ(GroupOf(wall)->texture, brick);
    EXPECT_EQ(GroupOf(glass), nullptr) << "transparent meshes are drawn one by one";
    EXPECT_TRUE(Loose(glass));
    for (const MeshRenderer* r : {red, green, behind, wall}) EXPECT_TRUE(Holds(*GroupOf(r), *r));

    // The view draws the merged members it sees, the one behind it not; only the glass and the
    // camera's own objects are left to instance.
    list.Collect(world, *camera, {1920, 1080}, 1000, &still);
    EXPECT_EQ(list.opaqueInstanceCount(), 0u);
    ASSERT_EQ(list.transparent().size(), 1u);
    // Two draws hold three members: red and green share one, and the wall's texture needs the
    // other. The index total below confirms it, with red's mesh standing for green's, which has
    // the same shape.
    ASSERT_EQ(list.merged().size(), 2u);
    std::size_t drawn = 0;
    for (const MergedDraw& d : list.merged()) drawn += d.indexCount;
    EXPECT_EQ(drawn, 2 * red->mesh()->indices().size() + wall->mesh()->indices().size());
}

TEST_F(StaticGeometryTest, ARendererThatMovesChangesGoesOrIsDestroyedLeavesItsGroupAndTheOthersStay) {
    struct Case {
        std::string what;
        std::function<void(MeshRenderer&)> change;
        bool gone;  // no longer drawn at all
    };
    const Case cases[] = {
        {"moved",
         [](MeshRenderer& r) {
             r.transform().SetPosition({5, 0, 5});
         },
         false},
        {"its parent moved",
         [](MeshRenderer& r) {
             // The renderer's own local position stays as it was; only its model matrix shows the
             // move.
             r.transform().parent()->SetPosition({0, 2, 0});
         },
         false},
        {"resized",
         [](MeshRenderer& r) {
             r.size = {1, 1, 1};
         },
         false},
        {"recoloured",
         [](MeshRenderer& r) {
             // The colour is multiplied into the merged vertices, so the old one would stay on
             // show if the change went unnoticed.
             r.color = {0, 0, 1, 1};
         },
         false},
        {"retextured",
         [](MeshRenderer& r) {
             r.texture = Texture::Solid({0, 1, 1, 1});
         },
         false},
        {"disabled", [](MeshRenderer& r) { r.SetEnabled(false); }, true},
        {"deactivated", [](MeshRenderer& r) { r.gameObject().SetActive(false); }, true},
        {"destroyed",
         [&](MeshRenderer& r) {
             world.Destroy(r.gameObject());
             // The step lets the world carry out the destruction before StaticGeometry is updated.
             world.Step(0.02f);
         },
         true},
    };
    // The cases share one world and one StaticGeometry, so each makes its own props and clears
    // them away at the end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object& holder = world.CreateObject("Holder");
        MeshRenderer* changing = Add({0, 0, 5}, {1, 0, 0, 1});
        changing->transform().SetParent(&holder.transform(), false);
        MeshRenderer* staying = Add({2, 0, 6}, {1, 0, 0, 1});
        Settle();
        ASSERT_NE(GroupOf(changing), nullptr);
        c.change(*changing);
        still.Update(world);
        ASSERT_NE(GroupOf(staying), nullptr);
        EXPECT_TRUE(Holds(*GroupOf(staying), *staying));
        // A group shrinks to a single member and is kept.
        EXPECT_EQ(GroupOf(staying)->members.size(), 1u);
        EXPECT_EQ(GroupOf(changing), nullptr);
        EXPECT_EQ(Loose(changing), !c.gone);
        if (!c.gone) {
            // Drawn one by one where it is now, and so from then on.
            Settle();
            // Settling again did not bring it back: a renderer that changed while merged stays
            // out. One that was switched off and on is treated as new, as the next test shows.
            list.Collect(world, *camera, {1920, 1080}, 1000, &still);
            ASSERT_EQ(list.opaqueInstanceCount(), 1u);
            EXPECT_EQ(list.opaque()[0].instances[0].model, changing->ModelMatrix());
            EXPECT_EQ(GroupOf(changing), nullptr);
        }
        world.Destroy(holder);
        world.Destroy(staying->gameObject());
        world.Step(0.02f);
        // Lets StaticGeometry drop the destroyed renderers before the next case adds its own.
        still.Update(world);
    }
}

TEST_F(StaticGeometryTest, RenderersGoingAndComingInOneFrameLeaveTheOthersMerged) {
    std::vector<MeshRenderer*> props;
    for (int i = 0; i < 5; ++i) props.push_back(Add({static_cast<float>(i), 0, 5}, {1, 0, 0, 1}));
    Settle();
    props[1]->SetEnabled(false);
    world.Destroy(props[3]->gameObject());
    world.Step(0.02f);
    MeshRenderer* fresh = Add({0, 2, 5}, {1, 0, 0, 1});
    props[1]->SetEnabled(true);  // back at the end of the list: it settles again
    // This one update meets all the changes at once: one prop destroyed, one added, and one
    // switched off and on again.
    still.Update(world);
    for (const MeshRenderer* r : {props[0], props[2], props[4]}) {
        ASSERT_NE(GroupOf(r), nullptr);
        EXPECT_TRUE(Holds(*GroupOf(r), *r));
    }
    EXPECT_EQ(GroupOf(props[0])->members.size(), 3u);
    // Loose renderers are listed in the order they came in: the new prop was added before the old
    // one was switched back on.
    EXPECT_EQ(still.loose(), (std::vector<const MeshRenderer*>{fresh, props[1]}));
    Settle();
    // The three that stayed, the new prop and the one switched back on make five.
    EXPECT_EQ(GroupOf(props[0])->members.size(), 5u);
    EXPECT_TRUE(still.loose().empty());
}

}  // namespace
