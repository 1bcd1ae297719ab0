// What a soldier perceives: registered enemies in its field of view with a clear line, enemies
// close behind it, and the shots of enemies within its hearing range.
#include "SoldierTestSupport.h"

namespace tf::testing {
namespace {

// Places a soldier and a possible enemy around a wall, steps the world and reads what the soldier
// noticed from seesEnemy, state and enemy. Sight leads to Engaging, while a shot that is only
// heard leads to Alerted and a last known position to search. The negative checks let the world
// run for a set time, since noticing may take several frames.
class PerceptionTest : public SoldierFixture {};

struct SightCase {
    const char* name;
    engine::Vector3 player;
    bool wall;  // a 3 m wall between soldier and player
    bool seen;
};

TEST_F(PerceptionTest, SeesRegisteredEnemiesInViewWithAClearLine) {
    const SightCase cases[] = {
        {"in the open ahead", {0, 0, 15}, false, true},       {"behind a wall", {0, 0, 15}, true, false},
        {"behind its back", {0, 0, -15}, false, false},       {"close behind its back", {0, 0, -3}, false, true},
        {"beyond its sight range", {0, 0, 28}, false, false},
    };
    // The wall spans z 6.5 to 7.5 and is 3 high, so it hides a player at z 15. It is built once
    // and switched on only for the case that needs it.
    engine::Object& wall = Block("Wall", {0, 1.5f, 7}, {10, 3, 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wall.SetActive(c.wall);
        engine::Object& player = Player(c.player);
        SoldierBrain& soldier = Soldier("EnemyRifleman", {0, 0, 0});
        // A fixed range between the distances used: 15 is inside it and 28 outside, whatever the
        // template sets.
        soldier.sightRange = 25;
        // Returns on the first frame with a sighting; a false result means the full 2 s passed
        // without one.
        const bool saw = RunUntil(2, [&] { return soldier.seesEnemy(); });
        EXPECT_EQ(saw, c.seen);
        EXPECT_EQ(soldier.state() == SoldierState::Engaging, c.seen);
        if (c.seen) {
            EXPECT_EQ(soldier.enemy(), &player.transform());
        }
        // Both are removed so that the next case does not start with a leftover target or soldier.
        world->Destroy(player);
        world->Destroy(soldier.gameObject());
        Run(0.1f);
    }
}

TEST_F(PerceptionTest, UnregisteredTargetsAreNotSeen) {
    Player({0, 0, 10}, false);
    SoldierBrain& soldier = Soldier("EnemyRifleman", {0, 0, 0});
    EXPECT_FALSE(RunUntil(2, [&] { return soldier.seesEnemy(); }));
    // Nothing but the registration changes here, so it alone must make the same target visible.
    playerTarget->Register();
    EXPECT_TRUE(RunUntil(2, [&] { return soldier.seesEnemy(); }));
}

TEST_F(PerceptionTest, HearsEnemyShotsWithinItsHearingRange) {
    Block("Wall", {0, 1.5f, 7}, {10, 3, 1});
    Player({0, 0, 15});
    for (const float range : {35.0f, 10.0f}) {
        SCOPED_TRACE(range);
        SoldierBrain& soldier = Soldier("EnemyRifleman", {0, 0, 0});
        soldier.hearingRange = range;
        Run(0.5f);
        // Still idle after half a second: the wall blocks the view, so a later change can only
        // come from the shot.
        ASSERT_EQ(soldier.state(), SoldierState::Idle);
        playerTarget->ReportShot();
        Run(0.1f);
        // The player stands 15 units away, so a range of 35 hears the shot and a range of 10 does
        // not.
        const bool heard = range > 15;
        EXPECT_EQ(soldier.state() == SoldierState::Alerted, heard);
        if (heard) {
            EXPECT_LT(FlatDistance(soldier.lastKnownPosition(), {0, 0, 15}), 0.5f);
            // It goes to look round the wall.
            EXPECT_TRUE(RunUntil(8, [&] { return soldier.seesEnemy(); }));
        } else {
            EXPECT_EQ(soldier.state(), SoldierState::Idle);
        }
        world->Destroy(soldier.gameObject());
        Run(0.1f);
    }
}

TEST_F(PerceptionTest, AlliesShotsAreNotHeardAsEnemies) {
    Block("Wall", {0, 1.5f, 7}, {10, 3, 1});
    SoldierBrain& a = Soldier("EnemyRifleman", {0, 0, 0});
    // Both soldiers come from the same template and so share a side. The wall between them leaves
    // hearing as the only way for one to notice the other.
    SoldierBrain& b = Soldier("EnemyRifleman", {0, 0, 12});
    Run(0.5f);
    b.target().ReportShot();
    Run(0.2f);
    EXPECT_EQ(a.state(), SoldierState::Idle);
}

}  // namespace
}  // namespace tf::testing
