/*
 * Checks the questions the physics world answers about its colliders: rays, sphere casts,
 * overlaps, line checks and closest points. Each test places a few shapes at round coordinates, so
 * the expected distances follow from positions and half sizes, and then compares the hits by
 * object name, distance, point or order. Most need no step, because a collider is found as soon as
 * it is made. Moving an existing one is different: the change reaches the queries through a step
 * or a call to SyncTransforms.
 */
#include "PhysicsTestSupport.h"

#include <algorithm>

namespace phystest {
namespace {

constexpr float kTol = 1e-3f;
// Bullet's fast ray test against round shapes (capsules) is off by up to a few millimetres.
constexpr float kRoundTol = 5e-3f;

void ExpectNear(const Vector3& a, const Vector3& b, float tol = kTol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

using QueriesTest = PhysicsTest;

TEST_F(QueriesTest, RaycastReportsTheNearestHitWithPointNormalDistanceAndOwners) {
    Box("Near", {0, 0, 5});
    Box("Far", {0, 0, 9});
    Rigidbody& ball = Ball("Ball", {3, 0, 5});
    ball.SetUseGravity(false);

    // The direction has length 2, yet the distance comes back in world units: the near face is at
    // 5 - 0.5 = 4.5.
    auto hit = physics.Raycast({0, 0, 0}, {0, 0, 2}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().name(), "Near");
    EXPECT_NEAR(hit->distance, 4.5f, kTol);
    ExpectNear(hit->point, {0, 0, 4.5f});
    ExpectNear(hit->normal, {0, 0, -1});
    EXPECT_EQ(hit->rigidbody(), nullptr);

    // The static form takes no world but has to find the same ball, whose top is at y = 0.5.
    auto onBall = Physics::Raycast({3, 5, 5}, {0, -1, 0});
    ASSERT_TRUE(onBall);
    EXPECT_EQ(onBall->rigidbody(), &ball);
    EXPECT_NEAR(onBall->distance, 4.5f, kTol);

    // A range of 4.4 ends 0.1 before the face.
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 4.4f));
    // A direction of zero length gives no hit.
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 0}, 100));
}

TEST_F(QueriesTest, LayerMasksSelectTheLayersOfTheObjects) {
    Box("OnLayer9", {0, 0, 3}, {1, 1, 1}, 9);
    Box("OnLayer2", {0, 0, 5}, {1, 1, 1}, kIgnoreRaycastLayer);
    Box("OnLayer0", {0, 0, 7});
    struct Case {
        LayerMask mask;
        const char* expected;
    };
    // The boxes stand along the ray in the order 9, 2, 0, so the name that comes back tells which
    // layers the mask let through. The third case passes over layer 2 without naming it, since the
    // default raycast mask leaves that layer out.
    for (const Case& c : {Case{kAllLayers, "OnLayer9"}, Case{~LayerBit(9), "OnLayer2"},
                          Case{kDefaultRaycastLayers & ~LayerBit(9), "OnLayer0"}, Case{LayerBit(0), "OnLayer0"},
                          Case{LayerBit(5), nullptr}}) {
        auto hit = physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(hit) << c.mask;
        } else {
            ASSERT_TRUE(hit) << c.mask;
            EXPECT_EQ(hit->gameObject().name(), c.expected) << c.mask;
        }
    }
}

TEST_F(QueriesTest, TriggersAreSeenOnlyWhenAsked) {
    Box("Zone", {0, 0, 3}, {2, 2, 2}).SetIsTrigger(true);
    Box("Wall", {0, 0, 8});

    // The zone stands in front of the wall, so hitting the wall means the trigger was passed
    // through.
    EXPECT_EQ(physics.Raycast({0, 0, 0}, {0, 0, 1})->gameObject().name(), "Wall");
    EXPECT_EQ(
        physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, QueryTriggerInteraction::Collide)->gameObject().name(),
        "Zone");
    EXPECT_EQ(physics.SphereCast({0, 0, 0}, 0.2f, {0, 0, 1})->gameObject().name(), "Wall");
    EXPECT_TRUE(physics.OverlapSphere({0, 0, 3}, 0.5f).empty());
    EXPECT_EQ(physics.OverlapSphere({0, 0, 3}, 0.5f, kAllLayers, QueryTriggerInteraction::Collide).size(), 1u);
    EXPECT_FALSE(physics.CheckSphere({0, 0, 3}, 0.5f));
    EXPECT_TRUE(physics.CheckSphere({0, 0, 3}, 0.5f, kAllLayers, QueryTriggerInteraction::Collide));
}

TEST_F(QueriesTest, ARayStartedInsideAColliderDoesNotReportIt) {
    Box("Around", {0, 0, 0}, {2, 2, 2});
    Sphere("Ball", {0, 0, 0.5f}, 0.75f);
    Box("Ahead", {0, 0, 6});
    // A rigid body's own capsule, as the player's probes start inside it.
    auto* capsule = Make("Player", {0, 0, 3}).AddComponent<CapsuleCollider>();
    capsule->gameObject().AddComponent<Rigidbody>()->SetUseGravity(false);

    // The origin lies inside both Around, which reaches z = 1, and Ball, which reaches 1.25. The
    // first surface met from outside is the capsule's, at 3 - 0.5 = 2.5.
    auto hit = physics.Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().name(), "Player");
    EXPECT_NEAR(hit->distance, 2.5f, kRoundTol);

    hit = physics.Raycast({0, 0, 3}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().name(), "Ahead");

    // Line of sight from a collider's own position to a point outside.
    EXPECT_FALSE(physics.Linecast({0, 0, 3}, {0, 0, 5}));
    // Ahead begins at z = 5.5, so a line to 5 stops short of it and one to 5.6 enters it.
    EXPECT_TRUE(physics.Linecast({0, 0, 3}, {0, 0, 5.6f}));
}

TEST_F(QueriesTest, RaycastAllListsEachColliderOnceNearestFirst) {
    // Created out of order along the ray, so the sorted result can't come from the order of
    // creation.
    Box("C", {0, 0, 9});
    Box("A", {0, 0, 3});
    Box("B", {0, 0, 6}, {1, 1, 1}, 4);
    auto* mesh = Make("Shell", {0, 0, 12}).AddComponent<MeshCollider>();
    // Two faces facing the ray's origin, both crossed: the mesh is still listed once.
    mesh->SetMesh({{-1, -1, 0}, {3, -1, 0}, {-1, 3, 0}, {-1, -1, 1}, {3, -1, 1}, {-1, 3, 1}}, {0, 2, 1, 3, 5, 4});

    auto hits = physics.RaycastAll({0, 0, 0}, {0, 0, 1}, 100, kAllLayers);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "Shell"}));
    ASSERT_EQ(hits.size(), 4u);
    // Of the mesh's two faces, at z = 12 and 13, the nearer one gives the distance.
    EXPECT_NEAR(hits[3].distance, 12, kTol);

    // Leaving out layer 4 drops B.
    EXPECT_EQ(physics.RaycastAll({0, 0, 0}, {0, 0, 1}, 100, ~LayerBit(4)).size(), 3u);
    // A range of 7 reaches A at 2.5 and B at 5.5, but not C at 8.5.
    EXPECT_EQ(physics.RaycastAll({0, 0, 0}, {0, 0, 1}, 7, kAllLayers).size(), 2u);
}

TEST_F(QueriesTest, MeshCollidersAreSolidFromTheSideTheirTrianglesFace) {
    auto* mesh = Make("Quad", {0, 0, 0}).AddComponent<MeshCollider>();
    // Two triangles in the plane y = 0 facing up.
    mesh->SetMesh({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}}, {0, 1, 2, 0, 2, 3});

    auto fromAbove = physics.Raycast({0.2f, 3, 0.3f}, {0, -1, 0});
    ASSERT_TRUE(fromAbove);
    EXPECT_NEAR(fromAbove->distance, 3, kTol);
    ExpectNear(fromAbove->normal, {0, 1, 0});
    // From below, the ray meets the backs of the triangles and passes through.
    EXPECT_FALSE(physics.Raycast({0.2f, -3, 0.3f}, {0, 1, 0}));
}

TEST_F(QueriesTest, SphereCastDistanceIsHowFarTheCentreTravelled) {
    Box("Wall", {0, 0, 10}, {4, 4, 1});  // front face at z = 9.5
    auto hit = physics.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 20);
    ASSERT_TRUE(hit);
    // The centre stops one radius before the face: 9.5 - 0.5 = 9. The hit point is on the face
    // itself, not at the centre.
    EXPECT_NEAR(hit->distance, 9, 0.01f);
    ExpectNear(hit->point, {0, 0, 9.5f}, 0.01f);
    ExpectNear(hit->normal, {0, 0, -1}, 0.01f);

    // Off to the side by less than the radius: the ray misses, the sphere does not.
    EXPECT_FALSE(physics.Raycast({2.3f, 0, 0}, {0, 0, 1}, 20));
    auto grazing = physics.SphereCast({2.3f, 0, 0}, 0.5f, {0, 0, 1}, 20);
    ASSERT_TRUE(grazing);
    // The wall's edge is at x = 2, 0.3 from the sphere's path, so the centre gets sqrt(0.25 -
    // 0.09) = 0.4 from the face and stops near 9.1.
    EXPECT_GT(grazing->distance, 9);
    EXPECT_FALSE(physics.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 8.9f));
}

TEST_F(QueriesTest, SphereCastIgnoresWhatItStartsIn) {
    Floor();
    // The player's ground probe: a thinner sphere cast down from inside its own capsule.
    auto* capsule = Make("Player", {0, 1, 0}).AddComponent<CapsuleCollider>();
    capsule->gameObject().AddComponent<Rigidbody>()->SetUseGravity(false);
    const float radius = capsule->radius() * 0.9f;
    // With a radius of 0.5 and a height of 2 this is 0.6. The probe of radius 0.45 touches the
    // floor after 1 - 0.45 = 0.55, just within reach.
    const float reach = capsule->height() / 2 - capsule->radius() + 0.1f;
    auto ground = physics.SphereCast({0, 1, 0}, radius, {0, -1, 0}, reach, kAllLayers);
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->gameObject().name(), "Floor");
    EXPECT_NEAR(ground->distance, 1 - radius, 0.01f);
    ExpectNear(ground->normal, {0, 1, 0}, 0.01f);

    capsule->transform().SetPosition({0, 1.5f, 0});
    // Brings the moved capsule up to date without a step. From y = 1.5 the floor is 1.05 away,
    // beyond the reach of 0.6.
    physics.SyncTransforms();
    EXPECT_FALSE(physics.SphereCast({0, 1.5f, 0}, radius, {0, -1, 0}, reach, kAllLayers));
}

TEST_F(QueriesTest, OverlapSphereOrdersByDistanceThenCreation) {
    Box("Far", {3, 0, 0});
    Box("Twin1", {0, 0, 2});
    Box("Twin2", {0, 0, -2});
    Box("Near", {1, 0, 0});
    Box("Masked", {0, 1, 0}, {1, 1, 1}, 7);
    Box("Outside", {10, 0, 0});
    Rigidbody& ball = Ball("Ball", {-2.5f, 0, 0});
    ball.SetUseGravity(false);

    std::vector<std::string> names;
    for (Collider* c : physics.OverlapSphere({0, 0, 0}, 3, ~LayerBit(7))) names.push_back(c->gameObject().name());
    // Measured to the centres the distances are 1, 2, 2, 2.5 and 3. The twins tie and keep the
    // order in which they were created.
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Twin1", "Twin2", "Ball", "Far"}));
    // Without the mask, Masked joins the five, while Outside is still too far away.
    EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 3).size(), 6u);

    // Reaching just past the box face counts; falling just short does not.
    EXPECT_TRUE(physics.CheckSphere({10, 0, -1.5f}, 1.01f));
    EXPECT_FALSE(physics.CheckSphere({10, 0, -1.5f}, 0.95f));
}

TEST_F(QueriesTest, CheckCapsuleFindsWhatLiesAlongItsAxis) {
    Box("Post", {0, 0, 5}, {0.5f, 4, 0.5f});
    EXPECT_TRUE(physics.CheckCapsule({-3, 1, 5}, {3, 1, 5}, 0.2f));
    // The post's face is at z = 4.75, so an axis at z = 4 passes it at 0.75: too far for a radius
    // of 0.2, near enough for 0.8.
    EXPECT_FALSE(physics.CheckCapsule({-3, 1, 4}, {3, 1, 4}, 0.2f));
    EXPECT_TRUE(physics.CheckCapsule({-3, 1, 4}, {3, 1, 4}, 0.8f));
}

TEST_F(QueriesTest, StaticCollidersMovedInCodeAreSeenAfterTheNextStep) {
    BoxCollider& box = Box("Door", {0, 0, 5});
    EXPECT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 4.5f, kTol);
    box.transform().SetPosition({0, 0, 8});
    // Setting the transform doesn't tell the physics world yet, so the ray still finds the old
    // place.
    EXPECT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 4.5f, kTol);
    Steps(1);
    EXPECT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 7.5f, kTol);

    box.transform().SetPosition({0, 0, 3});
    Physics::SyncTransforms();
    EXPECT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 2.5f, kTol);

    box.transform().SetLocalScale({1, 1, 3});
    Steps(1);
    // The scale of 3 stretches the half depth to 1.5, which brings the face to 3 - 1.5.
    EXPECT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 1.5f, kTol);
    const Bounds b = box.bounds();
    ExpectNear(b.center, {0, 0, 3});
    ExpectNear(b.extents, {0.5f, 0.5f, 1.5f});

    // After steps standing still, a move of its parent or of its centre is seen all the same.
    Object& frame = Make("Frame", {0, 0, 0});
    box.transform().SetLocalScale({1, 1, 1});
    box.transform().SetParent(&frame.transform(), false);
    Steps(3);
    EXPECT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 2.5f, kTol);
    // The box's own local position stays at z = 3; with the parent at 2 its face is at 5 - 0.5 =
    // 4.5.
    frame.transform().SetPosition({0, 0, 2});
    Steps(1);
    EXPECT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 4.5f, kTol);
    box.SetCenter({0, 0, 1});
    Steps(1);
    EXPECT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 5.5f, kTol);
}

TEST_F(QueriesTest, ClosestPointIsOnTheSurfaceOrThePointItselfInside) {
    BoxCollider& box = Box("Box", {0, 0, 0}, {2, 2, 2});
    box.transform().SetEulerAngles({0, 90, 0});
    auto* capsule = Make("Capsule", {10, 0, 0}).AddComponent<CapsuleCollider>();
    // A quarter turn maps this cube onto itself, so its faces stay at 1 and the answer must come
    // back in world axes, not in the box's own.
    ExpectNear(box.ClosestPoint({5, 0.5f, 0}), {1, 0.5f, 0});
    ExpectNear(box.ClosestPoint({0.2f, 0.3f, 0.4f}), {0.2f, 0.3f, 0.4f});
    // The default capsule is 2 high with a radius of 0.5, so its top is at y = 1 and its side at x
    // = 10.5.
    ExpectNear(capsule->ClosestPoint({10, 5, 0}), {10, 1, 0});
    ExpectNear(capsule->ClosestPoint({12, 0, 0}), {10.5f, 0, 0});
}

}  // namespace
}  // namespace phystest
