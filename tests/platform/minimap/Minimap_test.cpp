/*
 * Checks where a Minimap puts its markers and when it shows them. Markers sit on world objects;
 * Blips() turns those visible at a given time into map positions relative to the viewer, and the
 * tests read that list instead of drawn pixels. Map and world share one scale here, so a distance
 * in the world can be compared directly with one on the map.
 */
#include "platform/minimap/Minimap.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "platform/minimap/MinimapMarker.h"
#include "support/UiTestWorld.h"

namespace tf::testing {
namespace {

constexpr float kNear = 1e-3f;

// A 100-unit map of 50 world units: one world unit is one canvas unit.
class MinimapTest : public UiTest {
protected:
    MinimapTest() {
        engine::Object& canvas = MakeCanvas();
        engine::RectTransform& rt = MakeRect(canvas, "Minimap", {0, 0}, {60, 60}, {100, 100});
        map = rt.gameObject().AddComponent<Minimap>();
        engine::Object& body = world.CreateObject("Viewer");
        map->viewer = &body.transform();
        map->radius = 50;
        Frame();
    }

    // Puts a marker on an object of its own. With hidden set it yields no blip until Reveal() is
    // called.
    MinimapMarker& Mark(engine::Vector3 at, bool hidden = false) {
        engine::Object& o = world.CreateObject("Marked");
        o.transform().SetPosition(at);
        auto* marker = o.AddComponent<MinimapMarker>();
        marker->hiddenUntilSeen = hidden;
        return *marker;
    }
    // Evaluated at the current engine time, so the same call can give other results once frames
    // have run.
    std::vector<MinimapBlip> Blips() { return map->Blips(engine::Time::timeAsDouble()); }

    Minimap* map = nullptr;
};

struct PlacementCase {
    float viewerYaw;
    engine::Vector3 marker;
    engine::Vector2 expected;  // canvas units from the centre, y down
};

class MinimapPlacementTest : public MinimapTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(MinimapPlacementTest, TheMapTurnsWithTheViewerSoItsFacingPointsUp) {
    const PlacementCase c = GetParam();
    map->viewer->SetPosition({10, 0, 10});
    map->viewer->SetEulerAngles({0, c.viewerYaw, 0});
    // The marker is offset from a viewer who stands away from the origin, so a map that used world
    // positions directly would fail.
    Mark(engine::Vector3(10, 0, 10) + c.marker);
    const auto blips = Blips();
    ASSERT_EQ(blips.size(), 1u);
    EXPECT_NEAR(blips[0].position.x, c.expected.x, kNear);
    EXPECT_NEAR(blips[0].position.y, c.expected.y, kNear);
    EXPECT_FALSE(blips[0].onRim);
}

INSTANTIATE_TEST_SUITE_P(Views, MinimapPlacementTest,
                         ::testing::Values(PlacementCase{0, {0, 0, 20}, {0, -20}},   // ahead is up
                                           PlacementCase{0, {15, 3, 0}, {15, 0}},    // right is right, height ignored
                                           PlacementCase{90, {20, 0, 0}, {0, -20}},  // facing +X: +X is up
                                           PlacementCase{90, {0, 0, 20}, {-20, 0}},  // and +Z is to the left
                                           PlacementCase{180, {0, 0, -10}, {0, -10}}));

TEST_F(MinimapTest, BeyondTheRadiusAMarkerLeavesTheMapUnlessPinnedToTheRim) {
    Mark({0, 0, 80});
    MinimapMarker& pinned = Mark({-90, 0, 0});
    pinned.pinToEdge = true;
    // The centre stops half the size short of the rim: 50 - 10 / 2 = 45, on the left because the
    // object lies at x = -90.
    pinned.size = 10;
    const auto blips = Blips();
    ASSERT_EQ(blips.size(), 1u);
    EXPECT_TRUE(blips[0].onRim);
    // On the rim toward the object, its whole size inside the map.
    EXPECT_NEAR(blips[0].position.x, -45, kNear);
    EXPECT_NEAR(blips[0].position.y, 0, kNear);
}

TEST_F(MinimapTest, AHiddenMarkerShowsForItsRevealTimeAfterEachRevealAndFadesAtTheEnd) {
    MinimapMarker& enemy = Mark({0, 0, 10}, true);
    enemy.revealTime = 2;
    Mark({5, 0, 0});  // always shown
    EXPECT_EQ(Blips().size(), 1u);
    enemy.Reveal();
    ASSERT_EQ(Blips().size(), 2u);
    // The enemy was marked first and is read as blip 0.
    EXPECT_FLOAT_EQ(Blips()[0].color.a, 1);
    for (int i = 0; i < 90; ++i) Frame();
    // Still listed after 90 frames but already fading; 40 more end the reveal, and a new Reveal()
    // brings it back.
    ASSERT_EQ(Blips().size(), 2u);
    EXPECT_LT(Blips()[0].color.a, 0.6f);
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(Blips().size(), 1u);
    enemy.Reveal();
    EXPECT_EQ(Blips().size(), 2u);
}

TEST_F(MinimapTest, OnDieTakesTheMarkerOffAtOnceAndForGood) {
    MinimapMarker& tank = Mark({0, 0, 10});
    MinimapMarker& revealed = Mark({0, 0, 20}, true);
    revealed.Reveal();
    ASSERT_EQ(Blips().size(), 2u);
    tank.OnDie();
    revealed.OnDie();
    revealed.Reveal();
    EXPECT_TRUE(Blips().empty());
    // Death is kept apart from the enabled and active flags, so switching the component or its
    // object back on does not return the marker.
    tank.SetEnabled(true);
    tank.gameObject().SetActive(false);
    tank.gameObject().SetActive(true);
    EXPECT_TRUE(Blips().empty());
    EXPECT_TRUE(tank.dead());
}

TEST_F(MinimapTest, WithoutAViewerTheMapShowsNothingAndDrawsWithoutOne) {
    Mark({0, 0, 10});
    map->viewer = nullptr;
    EXPECT_TRUE(Blips().empty());
    map->Draw();
    // Half of the 100-unit rectangle, which needs no viewer.
    EXPECT_FLOAT_EQ(map->MapRadius(), 50);
}

}  // namespace
}  // namespace tf::testing
