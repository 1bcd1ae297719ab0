/*
 * Runs Ashore battles frame by frame and checks their tanks: how many a level brings, where they
 * patrol, how they drive, shoot and take damage, and how their deaths count toward a wave and the
 * win. Apart from the table test, each test calls StartBattle first, because the helpers read the
 * running match, its player and the game panel. Soldiers and tanks are killed by separate calls,
 * which lets a test look at the state where just one of the two kinds is gone.
 */
#include "core/AshoreControll.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/ui/Text.h"
#include "support/MatchTestSupport.h"
#include "ui/GamePanel.h"
#include "world/TankAI.h"
#include "world/TankComponent.h"
#include "world/TankWays.h"

#include <glm/glm.hpp>

#include <cmath>

namespace tf::testing {

class AshoreModeTest : public BattleFixture {
protected:
    // The cast to a reference throws std::bad_cast if the running match is of another mode, so
    // call it only after starting an Ashore battle.
    AshoreControll& ashore() { return dynamic_cast<AshoreControll&>(match()); }
    std::string Label() { return GamePanel::Instance->txtKilled->text; }
    bool Banner() { return GamePanel::Instance->txtWave->gameObject().activeSelf(); }
    bool Hunting(const SoldierBrain& b) { return b.enemy() == &playerTransform(); }
    // The living tanks of the battle.
    std::vector<TankComponent*> Tanks() {
        std::vector<TankComponent*> out;
        for (TankComponent* t : world->FindObjectsOfType<TankComponent>())
            if (!t->dead()) out.push_back(t);
        return out;
    }
    void KillTanks() {
        // Tanks() returns its own list, taken before the first hit, so a tank that appears during
        // the loop is not hit.
        for (TankComponent* t : Tanks()) t->ApplyDamage(1e6f, {}, {}, &playerTransform(), true, false);
    }
};

TEST_F(AshoreModeTest, TanksPerMatchGrowWithTheLevel) {
    // The pairs sit on both edges of each band: levels 1 to 5 give one tank, 6 to 10 three, 11 to
    // 15 four, and 16 and up five.
    const std::pair<int, int> table[] = {{0, 0}, {1, 1}, {5, 1}, {6, 3}, {10, 3}, {11, 4}, {15, 4}, {16, 5}, {40, 5}};
    for (const auto& [level, tanks] : table) EXPECT_EQ(AshoreControll::TankNumFor(level), tanks) << "level " << level;
}

TEST_F(AshoreModeTest, TheTanksPatrolWayPointsOnTheNavigationMesh) {
    StartBattle(1, GameMode::Ashore);
    ASSERT_TRUE(TankWays::Instance);
    const engine::NavMesh* mesh = engine::NavigationSystem::Of(*world).navMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_GE(TankWays::Instance->ways.size(), 3u);
    for (const auto& way : TankWays::Instance->ways) {
        ASSERT_TRUE(way);
        // The search reaches 1 unit so that a miss can be told from a point that is merely off the
        // mesh; the distance check then narrows it to half a unit, height included.
        const auto hit = mesh->SamplePosition(way->position(), 1.0f);
        ASSERT_TRUE(hit) << way->gameObject().name();
        EXPECT_LT(glm::distance(hit->position, way->position()), 0.5f) << way->gameObject().name();
    }
}

// On D-Day the way points lie on both sides of the hedgerows, whose narrow gaps let soldiers through
// but not a hull: the tank drives round by the wide openings, to the far way point and back across,
// without ever stopping against a hedge to back off.
TEST_F(AshoreModeTest, ATankCrossesTheHedgerowsToItsFarthestWayPointsWithoutStalling) {
    StartBattle(1, GameMode::Ashore);
    KillAll();
    ASSERT_EQ(Tanks().size(), 1u);
    TankComponent& tank = *Tanks().front();
    TankAI& brain = *tank.GetComponent<TankAI>();
    brain.TargetTag.clear();  // it only patrols
    // Measured from where the tank stands at the call, so the second leg gets a new goal chosen
    // from the end of the first.
    const auto farthest = [&] {
        engine::Vector3 best = tank.transform().position();
        for (const auto& way : TankWays::Instance->ways)
            if (glm::distance(way->position(), tank.transform().position()) >
                glm::distance(best, tank.transform().position()))
                best = way->position();
        return best;
    };
    for (int leg = 0; leg < 2; ++leg) {
        const engine::Vector3 goal = farthest();
        SCOPED_TRACE(::testing::Message() << "leg " << leg << " to " << goal.x << ", " << goal.z);
        brain.positionAround = goal;
        brain.aiMoveState = 1;
        brain.aiTime = 1e6f;
        // The frame budget comes from this length: 75 units at a TankSpeed of 5 would give 2 * 75
        // / 5 * 60 = 1800 frames.
        const float straight = glm::distance(goal, tank.transform().position());
        ASSERT_GT(straight, 60);
        // Height is left out, so a hull and a way point at different heights can still count as
        // met.
        const auto flat = [&] {
            const engine::Vector3 d = goal - tank.transform().position();
            return std::hypot(d.x, d.z);
        };
        // Twice the straight line's time is ample for the detours through the hedgerows' openings.
        const int frames = static_cast<int>(2 * straight / tank.TankSpeed * 60);
        int frame = 0;
        engine::Vector3 windowStart = tank.transform().position();
        for (; frame < frames && flat() > brain.StopDistance + 0.5f; ++frame) {
            Frames(1);
            ASSERT_EQ(tank.backOffs(), 0) << "it backed off an obstacle at frame " << frame;
            // True at frames 119, 239 and so on, which closes a window of 120 frames; at 5 units a
            // second a clear run covers about 10 units, and more than 4 are asked for.
            if (frame % 120 == 119) {
                // Two seconds at 5 units a second: well over a hull's length, even round a bend.
                EXPECT_GT(glm::distance(tank.transform().position(), windowStart), 4) << "stalled at frame " << frame;
                windowStart = tank.transform().position();
            }
        }
        // The loop also ends when the budget runs out, so arrival has to be checked again here.
        EXPECT_LE(flat(), brain.StopDistance + 0.5f) << "still " << flat() << " away after " << frame << " frames";
    }
}

TEST_F(AshoreModeTest, ATankThatSeesThePlayerWithinRangeShootsAtIt) {
    StartBattle(1, GameMode::Ashore);
    ASSERT_EQ(Tanks().size(), 1u);
    TankComponent& tank = *Tanks().front();
    // In the open south of the houses, 14 units from the player.
    const engine::Vector3 player = playerTransform().position();
    tank.transform().SetPosition({player.x, 0.1f, player.z + 14});
    tank.TankSpeed = 0;  // it stays where it sees the player
    // With a million points the player outlasts the 15 seconds of fire, and the loss can be read
    // off at the end.
    playerHealth().CurrentHP = playerHealth().maxHP = 1e6f;
    Frames(60 * 15);
    EXPECT_EQ(tank.GetComponent<TankAI>()->currentTarget.Get(), match().player.Get());
    // Shells and machine-gun rounds both find it.
    EXPECT_LT(playerHealth().CurrentHP, 1e6f - 40);
}

TEST_F(AshoreModeTest, APlayersShotThatDoesNotKillATankShowsItsDamageAndAnExplosionDoesNot) {
    StartBattle(1, GameMode::Ashore);
    ASSERT_EQ(Tanks().size(), 1u);
    TankComponent& tank = *Tanks().front();
    const auto shown = [] {
        int n = 0;
        for (const auto& t : GamePanel::Instance->txtDamages) n += t->gameObject().activeSelf();
        return n;
    };
    const float hp = tank.HP;
    tank.ApplyDamage(45, {}, {}, &playerTransform(), true, false);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(GamePanel::Instance->txtDamages[0]->text, "-45");
    // No frames are run between the two hits, so the first label is still up and a count of 1
    // means this hit added none. Its damage still counts: 45 + 120 = 165.
    tank.ApplyDamage(120, {}, {}, nullptr, true, true);
    EXPECT_EQ(shown(), 1);
    EXPECT_FLOAT_EQ(tank.HP, hp - 165);
    EXPECT_FALSE(tank.dead());
}

TEST_F(AshoreModeTest, TheFirstWaveAreBerserkersBesideATankAndOnlyTheLastOfBothWins) {
    StartBattle(1, GameMode::Ashore);
    Invulnerable();
    EXPECT_EQ(ashore().tankNum, 1);
    const auto wave = Enemies();
    ASSERT_EQ(wave.size(), 3u);
    ASSERT_EQ(Tanks().size(), 1u);
    EXPECT_EQ(ashore().currentTankLive, 1);
    EXPECT_EQ(Label(), "0/4");
    for (SoldierBrain* b : wave) EXPECT_EQ(b->style, SoldierStyle::Berserker);
    // After 60 frames, one second, the berserkers have no target yet; after 126 frames, 2.1
    // seconds, each has the player.
    Frames(60);
    for (SoldierBrain* b : wave) EXPECT_FALSE(Hunting(*b));
    Frames(66);
    for (SoldierBrain* b : wave) EXPECT_TRUE(Hunting(*b));
    KillAll();
    // The label counts soldiers and tanks together: three soldiers of a total of 3 + 1.
    EXPECT_EQ(Label(), "3/4");
    EXPECT_FALSE(match().gameover);
    EXPECT_FALSE(Banner());
    KillTanks();
    EXPECT_EQ(Label(), "4/4");
    EXPECT_EQ(ashore().currentTankLive, 0);
    EXPECT_TRUE(match().isWin);
    EXPECT_TRUE(match().gameover);
}

TEST_F(AshoreModeTest, WavesOfEightAndRefillsOfTwoTanksAreAnnouncedOnlyWhenNoSoldierAndNoTankIsAlive) {
    StartBattle(12, GameMode::Ashore);
    Invulnerable();
    // Twelve soldiers and four tanks make the 16 of the label. The first wave takes 8 + 1, the
    // second 4 + 2 and the last a single tank, so the label passes 9 and 15 on its way to 16.
    EXPECT_EQ(match().enemyNum, 12);
    EXPECT_EQ(ashore().tankNum, 4);
    ASSERT_EQ(Enemies().size(), 8u);
    ASSERT_EQ(Tanks().size(), 1u);
    EXPECT_EQ(Label(), "0/16");
    KillAll();
    EXPECT_FALSE(Banner());
    // The tank's death ends the wave; the banner's end brings the other four soldiers and two tanks.
    KillTanks();
    EXPECT_EQ(Label(), "9/16");
    ASSERT_TRUE(Banner());
    EXPECT_EQ(GamePanel::Instance->txtWave->text, "WAVE 1");
    // These 150 frames, 2.5 seconds, outlast the banner, so the refill is already in the world
    // when it is counted.
    Frames(150);
    const auto refill = Enemies();
    ASSERT_EQ(refill.size(), 4u);
    for (SoldierBrain* b : refill) EXPECT_TRUE(Hunting(*b));
    ASSERT_EQ(Tanks().size(), 2u);
    KillAll();
    EXPECT_FALSE(Banner());
    KillTanks();
    EXPECT_EQ(Label(), "15/16");
    ASSERT_TRUE(Banner());
    EXPECT_EQ(GamePanel::Instance->txtWave->text, "WAVE 2");
    Frames(150);
    EXPECT_TRUE(Enemies().empty());
    // A refill is cut to what remains: 1 + 2 of the four tanks have come, so one is left instead
    // of two.
    ASSERT_EQ(Tanks().size(), 1u);
    KillTanks();
    EXPECT_EQ(Label(), "16/16");
    EXPECT_TRUE(match().isWin);
}

}  // namespace tf::testing
