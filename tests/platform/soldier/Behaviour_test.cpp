// How soldiers move and fight on the navigation mesh.
#include "SoldierTestSupport.h"

#include "platform/soldier/SoldierCover.h"
#include "platform/soldier/SoldierCoverPoint.h"

namespace tf::testing {
namespace {

class BehaviourTest : public SoldierFixture {};

TEST_F(BehaviourTest, SetTargetSendsItAfterATargetItCannotSee) {
    // The target stands behind a long wall; the way round is at the wall's end.
    Block("Wall", {-4, 1.5f, 8}, {30, 3, 1});
    // The wall runs from x = -19 to 11, so it hides the player straight ahead, and the nearer way
    // round is past x = 11.
    engine::Object& player = Player({0, 0, 20});
    SoldierBrain& soldier = Soldier("EnemyRifleman", {0, 0, 0});
    // A second spent idle shows that the soldier does not notice the player by itself, so the
    // fight below comes from SetTarget().
    Run(1);
    ASSERT_EQ(soldier.state(), SoldierState::Idle);

    soldier.SetTarget(&player.transform(), playerTarget->sightPoint);
    EXPECT_EQ(soldier.state(), SoldierState::Engaging);
    EXPECT_EQ(soldier.enemy(), &player.transform());
    // It walks round the wall until it sees the target, then fights it.
    EXPECT_TRUE(RunUntil(20, [&] { return soldier.seesEnemy(); }));
    // Past x = 8 it is close to the wall's right-hand end, so it saw the target by walking round
    // and not through the wall.
    EXPECT_GT(soldier.transform().position().x, 8);
    EXPECT_TRUE(RunUntil(10, [&] { return playerHealth->CurrentHP < 100; }));
}

TEST_F(BehaviourTest, ATacticalSoldierTakesCoverBehindALowWallAndFiresFromIt) {
    Block("LowWall", {6, 0.7f, 4}, {3, 1.4f, 0.4f});
    Player({6, 0, 40});
    // Enough health to outlast the fight, so the soldier keeps an enemy while a hit still shows as
    // a drop.
    playerHealth->maxHP = playerHealth->CurrentHP = 1e6f;
    SoldierBrain& soldier = Soldier("EnemyRifleman", {0, 0, 0});
    ASSERT_TRUE(RunUntil(2, [&] { return soldier.seesEnemy(); }));
    ASSERT_TRUE(RunUntil(10, [&] { return soldier.inCover(); }));
    const engine::Vector3 spot = soldier.coverSpot()->position;
    EXPECT_TRUE(HiddenFrom(*world, spot, playerTarget->AimPoint(), CoverSearch{.blockers = 1}));
    // In the wall's shadow: behind it, within its length.
    EXPECT_LT(std::abs(spot.x - 6), 1.6f);
    // The wall covers x from 4.5 to 7.5 and its near face is at z = 4 - 0.2 = 3.8; the spot must
    // lie on the soldier's side of it.
    EXPECT_LT(spot.z, 3.8f);
    // In cover it crouches out of sight and rises to fire, in turns.
    bool crouched = false, rose = false;
    const float before = playerHealth->CurrentHP;
    Run(0.5f);
    RunUntil(10, [&] {
        crouched = crouched || soldier.crouching();
        // Standing counts as rising only while the soldier is still in cover, so leaving the spot
        // cannot pass for it.
        rose = rose || (soldier.inCover() && !soldier.crouching());
        return crouched && rose;
    });
    EXPECT_TRUE(crouched);
    EXPECT_TRUE(rose);
    Run(4);
    EXPECT_LT(playerHealth->CurrentHP, before);
}

TEST_F(BehaviourTest, AnAuthoredCoverPointIsPreferredAndHeldByOneSoldier) {
    Block("LowWall", {-5, 0.7f, 6}, {3, 1.4f, 0.4f});
    engine::Object& point = world->CreateObject("Cover");
    point.transform().SetPosition({-5, 0, 5.4f});
    auto* cover = point.AddComponent<SoldierCoverPoint>();
    Player({-5, 0, 35});
    playerHealth->maxHP = playerHealth->CurrentHP = 1e6f;
    SoldierBrain& first = Soldier("EnemyRifleman", {-3, 0, 0});
    SoldierBrain& second = Soldier("EnemyRifleman", {-7, 0, 0});
    ASSERT_TRUE(RunUntil(10, [&] { return first.inCover() || second.inCover(); }));
    Run(2);
    ASSERT_TRUE(cover->occupant);
    SoldierBrain& holder = *cover->occupant;
    // Either soldier may win the point, as they start two units to its left and right, so the
    // checks follow the occupant.
    SoldierBrain& other = &holder == &first ? second : first;
    EXPECT_TRUE(holder.coverSpot()->point);
    EXPECT_LT(FlatDistance(holder.transform().position(), {-5, 0, 5.4f}), 0.8f);
    // The other finds cover of its own, or fights in the open, but never on the same spot.
    if (other.coverSpot()) {
        EXPECT_GT(FlatDistance(other.coverSpot()->position, {-5, 0, 5.4f}), 1.4f);
    }
}

TEST_F(BehaviourTest, ABerserkerRunsStraightAtItsEnemy) {
    Block("LowWall", {0, 0.7f, 5}, {3, 1.4f, 0.4f});
    Player({0, 0, 30});
    playerHealth->maxHP = playerHealth->CurrentHP = 1e6f;
    SoldierBrain& soldier = Soldier("EnemyStormer", {0, 0, 0});
    ASSERT_EQ(soldier.style, SoldierStyle::Berserker);
    ASSERT_TRUE(RunUntil(2, [&] { return soldier.seesEnemy(); }));
    // The low wall stands across the straight line at z = 5, yet the soldier has to close from 30
    // units to under 6 without taking a cover spot.
    EXPECT_TRUE(RunUntil(15, [&] { return FlatDistance(soldier.transform().position(), {0, 0, 30}) < 6; }));
    EXPECT_FALSE(soldier.coverSpot());
    EXPECT_LT(playerHealth->CurrentHP, 1e6f);
}

TEST_F(BehaviourTest, TheSearchIdleSweepsTheGroundAroundItsMoveTarget) {
    engine::Object& player = Player({15, 0, 15}, false);  // unregistered: it cannot be perceived
    SoldierBrain& soldier = Soldier("EnemyRifleman", {-10, 0, -10});
    soldier.idleBehaviour = SoldierIdle::Search;
    soldier.moveTarget = &player.transform();
    soldier.searchRadius = 6;
    // The limit is the search radius of 6 plus a margin of 2. The state is still Idle afterwards,
    // so the move target brought it here and not a sighting.
    EXPECT_TRUE(RunUntil(60, [&] { return FlatDistance(soldier.transform().position(), {15, 0, 15}) < 8; }));
    EXPECT_EQ(soldier.state(), SoldierState::Idle);
}

TEST_F(BehaviourTest, ASightingIsCalledOutToNearbyAllies) {
    Block("Wall", {6, 1.5f, 6}, {6, 3, 1});
    Player({0, 0, 20});
    SoldierBrain& spotter = Soldier("EnemyRifleman", {0, 0, 0});
    SoldierBrain& ally = Soldier("EnemyRifleman", {6, 0, 2});  // the wall hides the player from it
    ASSERT_TRUE(RunUntil(2, [&] { return spotter.seesEnemy(); }));
    // The line from the ally at (6, 2) to the player at (0, 20) crosses z = 6 at x = 4.67, inside
    // the wall's 3 to 9, so its enemy must come from the spotter.
    Run(0.1f);
    EXPECT_EQ(ally.state(), SoldierState::Engaging);
    EXPECT_EQ(ally.enemy(), &playerTarget->transform());
}

TEST_F(BehaviourTest, TwoTeamsFightUntilOneSideIsDown) {
    SoldierBrain& friendly = Soldier("FriendRifleman", {0, 0, -12});
    // Turned by 180 degrees to face the other soldier, 24 units away.
    SoldierBrain& enemy = Soldier("EnemyRifleman", {0, 0, 12}, 180);
    int deaths = 0;
    friendly.Died.Add([&](bool byPlayer, int team) {
        EXPECT_FALSE(byPlayer);
        EXPECT_EQ(team, 1);
        ++deaths;
    });
    enemy.Died.Add([&](bool byPlayer, int team) {
        EXPECT_FALSE(byPlayer);
        EXPECT_EQ(team, 2);
        ++deaths;
    });
    EXPECT_TRUE(RunUntil(90, [&] { return deaths > 0; }));
    // The run stops at the first death, whichever side it is on. The handlers check that the
    // player is not credited and that the dead soldier's team is passed: 1 for the friendly, 2 for
    // the enemy.
    EXPECT_EQ(deaths, 1);
}

}  // namespace
}  // namespace tf::testing
