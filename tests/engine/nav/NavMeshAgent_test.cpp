// Agents of the world's Detour crowd on small real meshes, stepped through the frame loop.
#include "NavTestSupport.h"

#include "engine/math/Rotation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine;
using navtest::Flat;
using navtest::Floor;
using navtest::NavWorld;
using navtest::Wall;

TEST(NavMeshAgent, WalksRoundAWallToItsDestinationFacingItsWay) {
    NavWorld w({Floor(), Wall()});
    NavMeshAgent& agent = w.Agent("Walker", {-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    // The route is not there yet when the call returns; until a later step delivers it, the
    // remaining distance is reported as infinite.
    EXPECT_TRUE(agent.pathPending());
    EXPECT_TRUE(std::isinf(agent.remainingDistance()));

    bool facedAlongItsWay = false;
    // The condition doubles as a check during the walk, so a shortcut through the wall fails even
    // if the agent arrives.
    const bool arrived = w.StepUntil(
        [&] {
            const Vector3 p = agent.transform().position();
            // Never through the wall (x within 0.5 of 0 for |z| < 7), allowing for the radius.
            EXPECT_FALSE(std::abs(p.x) < 0.9f && std::abs(p.z) < 7.0f) << p.x << ", " << p.z;
            const Vector3 v = agent.velocity();
            // Slow frames are skipped because the direction of a near-zero velocity means little.
            // A dot product of 0.95 allows about 18 degrees between facing and motion.
            if (glm::length(v) > 2 && glm::dot(glm::normalize(agent.transform().forward()), glm::normalize(v)) > 0.95f)
                facedAlongItsWay = true;
            return Flat(p, {5, 0, 0}) < 0.1f;
        },
        300);
    EXPECT_TRUE(arrived);
    // Arriving does not clear the path.
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_NEAR(agent.transform().position().y, 0, 0.25f);
    EXPECT_TRUE(facedAlongItsWay);
}

TEST(NavMeshAgent, RemainingDistanceShrinksToTheStoppingDistance) {
    NavWorld w({Floor(), Wall()});
    NavMeshAgent& agent = w.Agent("Walker", {-5, 0, -2});
    agent.stoppingDistance = 1.5f;
    ASSERT_TRUE(agent.SetDestination({5, 0, -2}));
    // Wait for the route first, since the samples below would otherwise start from an infinite
    // distance.
    ASSERT_TRUE(w.StepUntil([&] { return !agent.pathPending(); }, 10));

    // The straight line is 10 long. Round the wall's end at z = -7 it is at least 2 × sqrt(4.5² +
    // 5²) + 1, about 14.5.
    EXPECT_GT(agent.remainingDistance(), 14);  // round the wall, not straight through
    // Re-optimising the path may lengthen it a little for a frame; over ten frames it shrinks.
    std::vector<float> remaining{agent.remainingDistance()};
    // The frame limit ends the loop for an agent that gets stuck; the check on the stopping
    // distance after it then fails.
    for (int frame = 0; frame < 300 && agent.remainingDistance() > agent.stoppingDistance; ++frame) {
        w.Step();
        EXPECT_LT(agent.remainingDistance(), remaining.back() + 0.25f) << "frame " << frame;
        remaining.push_back(agent.remainingDistance());
    }
    // Samples ten frames apart must differ by more than 0.4, which demands steady progress while
    // single frames may wobble.
    for (std::size_t i = 10; i < remaining.size(); i += 10) EXPECT_LT(remaining[i], remaining[i - 10] - 0.4f);
    EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance);
    w.Step(60);  // it brakes and stays short of the point
    EXPECT_LT(glm::length(agent.velocity()), 0.05f);
    EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance);
    // Being within the stopping distance is not enough; an agent that coasted on to the point
    // itself would fail here.
    EXPECT_GT(Flat(agent.transform().position(), {5, 0, -2}), 0.3f);
    EXPECT_TRUE(agent.hasPath());
}

TEST(NavMeshAgent, DestinationOffTheMeshSnapsToTheNearestMeshPoint) {
    NavWorld w({Floor()});
    NavMeshAgent& agent = w.Agent("Walker", {0, 0, 0});
    // The request lies 30 units beyond the floor and still succeeds; destination() then returns
    // the snapped point and not the requested one.
    ASSERT_TRUE(agent.SetDestination({40, 3, 2}));
    // The floor ends at x = 10; the mesh keeps the agent radius and a cell from its edge.
    EXPECT_NEAR(agent.destination().x, 9.2f, 0.3f);
    EXPECT_NEAR(agent.destination().y, 0, 0.25f);
    EXPECT_NEAR(agent.destination().z, 2, 0.1f);
    // Steering keeps agents slightly off the mesh border, so the last few centimetres stay.
    EXPECT_TRUE(w.StepUntil([&] { return Flat(agent.transform().position(), agent.destination()) < 0.25f; }, 200));
    EXPECT_LT(agent.remainingDistance(), 0.25f);
}

TEST(NavMeshAgent, TwoAgentsCrossingKeepApart) {
    NavWorld w({Floor()});
    NavMeshAgent& a = w.Agent("A", {-6, 0, 0});
    // The small offset in z keeps the two from meeting exactly head-on, where neither side would
    // be the natural one to pass on.
    NavMeshAgent& b = w.Agent("B", {6, 0, 0.1f});
    ASSERT_TRUE(a.SetDestination({6, 0, 0}));
    ASSERT_TRUE(b.SetDestination({-6, 0, 0}));
    float closest = 100;
    const bool crossed = w.StepUntil(
        [&] {
            // Tracks the smallest gap over the whole walk, since the distance at the end says
            // nothing about the moment of passing.
            closest = std::min(closest, Flat(a.transform().position(), b.transform().position()));
            return Flat(a.transform().position(), {6, 0, 0}) < 0.2f &&
                   Flat(b.transform().position(), {-6, 0, 0}) < 0.2f;
        },
        400);
    EXPECT_TRUE(crossed);
    // The sum of the radii is where the two would touch; 0.2 of overlap is tolerated.
    EXPECT_GT(closest, a.radius + b.radius - 0.2f);
}

TEST(NavMeshAgent, FollowsTheGroundUpARamp) {
    // A ramp from the floor up to a platform 2 units high.
    const float rise = 2, run = 8;
    // atan(2 / 8) is about 14 degrees, and the ramp's length is the hypotenuse sqrt(4 + 64), about
    // 8.25.
    const float angle = glm::degrees(std::atan2(rise, run));
    const float slope = std::sqrt(rise * rise + run * run);
    // The box is 0.5 thick, so its centre lies 0.25 below the mid-height for the top face to pass
    // close to y = 1. The negative pitch lifts the end towards +z.
    NavBox ramp{{0, rise / 2 - 0.25f, 0}, {4, 0.5f, slope}, Euler(-angle, 0, 0), true};
    // Reaches from z = 4, where the ramp ends, to z = 10, with its top at 1.5 + 0.5 = 2.
    NavBox platform{{0, rise - 0.5f, run / 2 + 3}, {4, 1, 6}, {1, 0, 0, 0}, true};
    NavWorld w({Floor(30), ramp, platform});
    NavMeshAgent& agent = w.Agent("Climber", {0, 0, -8});
    ASSERT_TRUE(agent.SetDestination({0, rise, run / 2 + 4}));
    float highestMidway = 0;
    const bool up = w.StepUntil(
        [&] {
            const Vector3 p = agent.transform().position();
            // Samples the height near the middle of the ramp, where it should be about 1. An agent
            // sliding along at floor level or already lifted to the platform would be told apart
            // here. The arrival test cannot do this, as Flat leaves height out.
            if (std::abs(p.z) < 1) highestMidway = std::max(highestMidway, p.y);
            return Flat(p, {0, 0, run / 2 + 4}) < 0.1f;
        },
        300);
    EXPECT_TRUE(up);
    EXPECT_NEAR(agent.transform().position().y, rise, 0.25f);
    EXPECT_NEAR(highestMidway, rise / 2, 0.4f);
}

TEST(NavMeshAgent, WarpMovesAtOnceAndDropsThePath) {
    NavWorld w({Floor()});
    NavMeshAgent& agent = w.Agent("Walker", {-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    w.Step(10);
    // The point is 1 above the floor, and the agent is set down on the mesh below it.
    ASSERT_TRUE(agent.Warp({3, 1, 6}));
    EXPECT_NEAR(agent.transform().position().x, 3, 0.01f);
    EXPECT_NEAR(agent.transform().position().y, 0, 0.25f);
    EXPECT_NEAR(agent.transform().position().z, 6, 0.01f);
    EXPECT_FALSE(agent.hasPath());
    // Without a path the distance is 0, unlike the infinite value of a pending one.
    EXPECT_EQ(agent.remainingDistance(), 0);
    // Further frames show that neither the old destination nor leftover speed carries the agent on
    // from its new place.
    w.Step(10);
    EXPECT_LT(Flat(agent.transform().position(), {3, 0, 6}), 0.01f);

    EXPECT_FALSE(agent.Warp({50, 0, 0}));  // nowhere near the mesh: stays
    EXPECT_LT(Flat(agent.transform().position(), {3, 0, 6}), 0.01f);
}

TEST(NavMeshAgent, MovingTheObjectKeepsTheDestination) {
    NavWorld w({Floor()});
    NavMeshAgent& agent = w.Agent("Guide", {-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    w.Step(5);
    // Writing the transform directly is treated differently from Warp: the agent goes on from the
    // new place and still walks to its old destination.
    agent.transform().SetPosition({0, 0, 6});
    w.Step();
    // The margin covers what the agent may walk during the one step.
    EXPECT_LT(Flat(agent.transform().position(), {0, 0, 6}), 0.3f);
    EXPECT_TRUE(w.StepUntil([&] { return Flat(agent.transform().position(), {5, 0, 0}) < 0.1f; }, 200));
}

TEST(NavMeshAgent, DisabledAgentStaysStillAndRejoinsWhereItStands) {
    NavWorld w({Floor()});
    NavMeshAgent& agent = w.Agent("Walker", {-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    w.Step(15);
    agent.SetEnabled(false);
    const Vector3 stoppedAt = agent.transform().position();
    EXPECT_GT(stoppedAt.x, -4.5f);
    // Disabling takes effect at once, without a step in between: the agent is off the mesh, has
    // lost its path and refuses a new one.
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.SetDestination({5, 0, 0}));
    w.Step(15);
    // The comparison is exact, as a disabled agent must not write to the transform at all.
    EXPECT_EQ(agent.transform().position(), stoppedAt);

    // Moved while disabled, so joining again has to start from the object's present place and not
    // from where the agent left. The old path does not come back, and a new destination is needed.
    agent.transform().SetPosition({0, 0, 5});
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());
    ASSERT_TRUE(agent.SetDestination({5, 0, 5}));
    EXPECT_TRUE(w.StepUntil([&] { return Flat(agent.transform().position(), {5, 0, 5}) < 0.1f; }, 200));

    // Deactivating the object works the same way.
    ASSERT_TRUE(agent.SetDestination({-5, 0, 5}));
    w.Step(5);
    agent.gameObject().SetActive(false);
    // Read after deactivation, so any later movement shows up as a difference.
    const Vector3 inactiveAt = agent.transform().position();
    w.Step(10);
    EXPECT_EQ(agent.transform().position(), inactiveAt);
}

TEST(NavMeshAgent, StoppedAgentBrakesAndKeepsItsPath) {
    NavWorld w({Floor()});
    NavMeshAgent& agent = w.Agent("Walker", {-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    w.Step(20);
    agent.isStopped = true;
    // Thirty frames are given to brake before the position is taken; the ten after that must not
    // move it.
    w.Step(30);
    const Vector3 heldAt = agent.transform().position();
    w.Step(10);
    EXPECT_LT(Flat(agent.transform().position(), heldAt), 0.01f);
    EXPECT_TRUE(agent.hasPath());
    // Clearing the flag is enough to carry on to the old destination without setting it again.
    agent.isStopped = false;
    EXPECT_TRUE(w.StepUntil([&] { return Flat(agent.transform().position(), {5, 0, 0}) < 0.1f; }, 200));
}

TEST(NavMeshAgent, EachAgentTypeWalksTheMeshOfItsOwnSize) {
    // A wall with a 1.6-wide gap: room for the small agent, not for the big one, which goes round.
    NavWorld w({Floor(),
                {{0, 1.5f, -3.9f}, {1, 3, 6.2f}, {1, 0, 0, 0}, false},
                {{0, 1.5f, 3.9f}, {1, 3, 6.2f}, {1, 0, 0, 0}, false}});
    // Types are read when a surface or an agent is enabled.
    auto& bigGround = w.world.CreateObject("BigGround");
    // The object stays inactive while the surface is filled in, because activation is what reads
    // the agent type and settings.
    bigGround.SetActive(false);
    auto* big = bigGround.AddComponent<NavMeshSurface>();
    big->agentTypeID = 1;
    big->settings = navtest::SmallSettings();
    big->settings.agentRadius = 1.2f;
    // Both surfaces get the same boxes, so their meshes differ only by agent size. With a radius
    // of 1.2 the big agent needs 2.4 of width and the gap offers 1.6.
    big->boxes = w.surface->boxes;
    bigGround.SetActive(true);
    // The mesh is there straight after activation, with no step taken.
    ASSERT_NE(w.nav().navMesh(1), nullptr);
    EXPECT_NE(w.nav().navMesh(1), w.nav().navMesh(0));
    // A type for which no surface was set up has no mesh and gets null, not the mesh of type 0.
    EXPECT_EQ(w.nav().navMesh(2), nullptr);

    NavMeshAgent& small = w.Agent("Soldier", {-5, 0, 0});
    auto& o = w.world.CreateObject("Tank");
    // As with the surface, type and radius must be in place before the agent is enabled.
    o.SetActive(false);
    o.transform().SetPosition({-5, 0, 0});
    NavMeshAgent& large = *o.AddComponent<NavMeshAgent>();
    large.agentTypeID = 1;
    large.radius = 1.2f;
    o.SetActive(true);
    ASSERT_TRUE(small.SetDestination({5, 0, 0}));
    ASSERT_TRUE(large.SetDestination({5, 0, 0}));
    bool throughTheGap = false;
    const bool arrived = w.StepUntil(
        [&] {
            const Vector3 p = large.transform().position();
            // Remembers any frame in which the big agent stood between the wall's two ends; going
            // round, it is beyond |z| = 7 while it crosses.
            throughTheGap = throughTheGap || (std::abs(p.x) < 1 && std::abs(p.z) < 7);
            return Flat(small.transform().position(), {5, 0, 0}) < 0.2f &&
                   Flat(large.transform().position(), {5, 0, 0}) < 0.2f;
        },
        600);
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(throughTheGap);
    // Straight through the gap is 10 units. Going round costs at least 2 × sqrt(4.5² + 7²) + 1,
    // about 17.6, so 11 and 16 separate the two routes clearly.
    EXPECT_TRUE(w.nav().navMesh(0)->CalculatePath({-5, 0, 0}, {5, 0, 0}).Length() < 11);
    EXPECT_TRUE(w.nav().navMesh(1)->CalculatePath({-5, 0, 0}, {5, 0, 0}).Length() > 16);
}

// Uses a bare world with no surface: requests are refused with false, and stepping leaves the
// object where it was.
TEST(NavMeshAgent, NothingMovesWithoutAMesh) {
    World world;
    LogCapture log;
    auto& o = world.CreateObject("Walker");
    auto* agent = o.AddComponent<NavMeshAgent>();
    EXPECT_FALSE(agent->SetDestination({5, 0, 0}));
    EXPECT_FALSE(agent->Warp({1, 0, 0}));
    world.Step(1.0f / 30);
    EXPECT_EQ(o.transform().position(), Vector3(0));
    EXPECT_EQ(NavigationSystem::Of(world).navMesh(), nullptr);
}

TEST(NavMeshAgent, AgentFarFromTheMeshWaitsWithAWarning) {
    NavWorld w({Floor()});
    NavMeshAgent& agent = w.Agent("Lost", {50, 0, 0});
    EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
    w.Step(3);
    // Several steps pass off the mesh, yet the warning appears once and not once per frame.
    EXPECT_EQ(w.log.Count("NavMeshAgent on 'Lost' is not close enough to the navigation mesh"), 1);
    // Coming within reach is enough: the next step puts the waiting agent on the mesh without its
    // being enabled again.
    agent.transform().SetPosition({9, 0, 0});
    w.Step();
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.SetDestination({0, 0, 0}));
}

}  // namespace
