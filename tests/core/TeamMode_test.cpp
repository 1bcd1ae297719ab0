/*
 * Plays squad-against-squad battles and checks spawning, scoring, respawning and the ways a match
 * ends. StartTeam starts the battle and must come after any change to the static GameRoot
 * settings, which the match takes up as it begins. Deaths are then dealt directly and frames are
 * run, and the results are read from the match controller and from the texts on the panels.
 * Respawn takes two seconds, or about 120 frames, so the frame counts are chosen to fall just
 * before or after that moment.
 */
#include "core/Player.h"
#include "core/TeamControll.h"
#include "engine/math/Vectors.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/soldier/SoldierGun.h"
#include "support/MatchTestSupport.h"
#include "ui/GamePanel.h"
#include "ui/OverPanel.h"
#include "ui/TouchMove.h"
#include "ui/TouchRotate.h"

namespace tf::testing {

class TeamModeTest : public BattleFixture {
protected:
    // Tests change these static settings before starting a match, so both are put back here or the
    // next test would inherit them.
    void TearDown() override {
        GameRoot::teamEnemyNum = 16;
        GameRoot::teamTime = 120;
        BattleFixture::TearDown();
    }
    void StartTeam() {
        // Tests that need the player to die set maxHP and CurrentHP back to 100 after this, so
        // that 1000 bullet damage is certain to kill.
        StartBattle(1, GameMode::Team);
        Invulnerable();
        ASSERT_NE(dynamic_cast<TeamControll*>(&match()), nullptr);
    }
    // The reference cast throws std::bad_cast if the running match has another kind of controller.
    TeamControll& team() { return dynamic_cast<TeamControll&>(match()); }
    // Only living soldiers are listed, so the list must be fetched again after a death or a
    // respawn. Its first entry can always be used as the next one to kill, as long as a friend is
    // alive.
    std::vector<SoldierBrain*> Friends() {
        std::vector<SoldierBrain*> out;
        for (SoldierBrain* b : world->FindObjectsOfType<SoldierBrain>())
            if (b->health().alive() && b->target().teamId == TeamControll::kFriendTeam) out.push_back(b);
        return out;
    }
    // A death dealt by the other squad, not by the player.
    void KillBySoldier(SoldierBrain& b) { b.health().ApplyDamage(1e6f, {0, 0, 1}, {0, 0, 0}, nullptr, false, false); }
    // Takes a pointer to member, so one helper can read whichever label of the current panel a
    // test names.
    std::string Hud(engine::Handle<engine::Text> GamePanel::*label) { return ((*GamePanel::Instance).*label)->text; }
    bool NearPoint(const engine::Transform& t, const Level::Point& point) {
        return engine::Distance(t.position(), point->position()) < 1.0f;
    }
    // The fill image is not switched itself; its parent object is what appears and disappears.
    bool RespawnBarShown() { return GamePanel::Instance->imgTeamProgress->gameObject().parent()->activeSelf(); }
};

TEST_F(TeamModeTest, ThePlayerStartsAtTheLastSquadOnePointBesideThreeFriendsFacingFourEnemies) {
    // Must be set before StartTeam, since the match copies it into its passTime.
    GameRoot::teamTime = 180;
    StartTeam();
    const auto& points = match().currentLevel->team1SpawnPoint;
    ASSERT_EQ(points.size(), 5u);
    EXPECT_LT(engine::Distance(playerTransform().position(), points.back()->position()), 1.5f);
    const auto friends = Friends(), enemies = Enemies();
    ASSERT_EQ(friends.size(), 3u);
    ASSERT_EQ(enemies.size(), 4u);
    for (SoldierBrain* b : friends) {
        EXPECT_FLOAT_EQ(b->health().hitPoints, 20);
        bool onAFriendPoint = false;
        // Stops one short of the end because the last point is the player's; a friend standing
        // there would not count.
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            onAFriendPoint = onAFriendPoint || NearPoint(b->transform(), points[i]);
        EXPECT_TRUE(onAFriendPoint);
    }
    for (SoldierBrain* b : enemies) EXPECT_FLOAT_EQ(b->health().hitPoints, 20);
    EXPECT_TRUE(match().fristBaseScriptsList.empty());
    EXPECT_TRUE(match().playerTargetScript->registered());
    EXPECT_EQ(Hud(&GamePanel::txtTeamTargetNum), "16");
    EXPECT_EQ(Hud(&GamePanel::txtTeam1Killed), "0");
    EXPECT_EQ(match().passTime, 180);
    // Sixty frames take one second off the 180, which shows as 02:59.
    Frames(60);
    EXPECT_EQ(Hud(&GamePanel::txtTime), "02:59");
}

TEST_F(TeamModeTest, TheDeadComeBackTwoSecondsLaterCyclingThroughTheirSquadsPoints) {
    StartTeam();
    // Taken before any death, so that entries 2 and 3, which are left alive, can later be told
    // apart from the newcomers.
    const auto enemies = Enemies();
    KillBySoldier(*enemies[0]);
    EXPECT_EQ(team().team1Killed, 1);
    EXPECT_EQ(match().killedNum, 0) << "a friend's kill pays nothing";
    // A kill by the player counts twice: for the squad's score and for the player's own killedNum.
    Kill(*enemies[1]);
    EXPECT_EQ(team().team1Killed, 2);
    EXPECT_EQ(match().killedNum, 1);
    EXPECT_EQ(Hud(&GamePanel::txtTeam1Killed), "2");
    // 100 frames are less than two seconds, so the two dead are still missing; the next 30 pass
    // the mark.
    Frames(100);
    EXPECT_EQ(Enemies().size(), 2u);
    Frames(30);
    const auto& enemyPoints = match().currentLevel->team2SpawnPoint;
    std::vector<SoldierBrain*> back;
    for (SoldierBrain* b : Enemies())
        if (b != enemies[2] && b != enemies[3]) back.push_back(b);
    ASSERT_EQ(back.size(), 2u);
    // The list has no promised order, so either newcomer may stand at either point. Two respawns
    // use points 0 and 1 and leave the index at 2.
    EXPECT_TRUE(NearPoint(back[0]->transform(), enemyPoints[0]) || NearPoint(back[1]->transform(), enemyPoints[0]));
    EXPECT_TRUE(NearPoint(back[0]->transform(), enemyPoints[1]) || NearPoint(back[1]->transform(), enemyPoints[1]));
    for (SoldierBrain* b : back) EXPECT_FLOAT_EQ(b->gun().damage, 40);
    EXPECT_EQ(team().indexTeam2, 2);

    // Friends cycle through every squad-1 point, the player's included, and wrap.
    const auto& friendPoints = match().currentLevel->team1SpawnPoint;
    // Starts at the last of the five points: the first respawn uses 4, the second wraps to 0, and
    // the index ends at 1.
    team().indexTeam1 = 4;
    for (std::size_t point : {4u, 0u}) {
        KillBySoldier(*Friends()[0]);
        Frames(123);
        int there = 0;
        for (SoldierBrain* b : Friends()) there += NearPoint(b->transform(), friendPoints[point]) ? 1 : 0;
        // At least one and not exactly one, because another friend may happen to be near the same
        // point.
        EXPECT_GE(there, 1) << "squad-1 point " << point;
    }
    EXPECT_EQ(Hud(&GamePanel::txtTeam2Killed), "2");
    EXPECT_EQ(team().indexTeam1, 1);
}

TEST_F(TeamModeTest, ThePlayersDeathScoresForSquadTwoAndTheCountdownBringsThePlayerBack) {
    StartTeam();
    playerHealth().maxHP = playerHealth().CurrentHP = 100;
    playerHealth().BulletDamage(1000, {0, 0, 1});
    EXPECT_EQ(Hud(&GamePanel::txtTeam2Killed), "1");
    EXPECT_FALSE(match().gameover);
    EXPECT_FALSE(TouchRotate::Instance->enabled());
    EXPECT_FALSE(TouchMove::Instance->enabled());
    EXPECT_TRUE(RespawnBarShown());
    // Halfway through the two seconds the bar is about half full. The next 65 frames bring the
    // total to 125, just past the end.
    Frames(60);
    EXPECT_NEAR(GamePanel::Instance->imgTeamProgress->fillAmount, 0.5f, 0.05f);
    Frames(65);
    EXPECT_FALSE(RespawnBarShown());
    EXPECT_FLOAT_EQ(playerHealth().CurrentHP, 100);
    EXPECT_FLOAT_EQ(GamePanel::Instance->imgHp->fillAmount, 1);
    EXPECT_TRUE(TouchRotate::Instance->enabled());
    EXPECT_TRUE(TouchMove::Instance->enabled());
    Frames(2);
    // The player returns at point 0, where the squad's index stood, and not at the last point
    // where the match began. This moves the index on to 1.
    EXPECT_LT(engine::Distance(playerTransform().position(), match().currentLevel->team1SpawnPoint[0]->position()),
              1.5f);
    EXPECT_EQ(team().indexTeam1, 1);
}

struct DecidingDeath {
    const char* who;
    bool wins;
};

// Adds a parameter to the same fixture, so each deciding death gets a battle of its own.
class TeamEndTest : public TeamModeTest, public ::testing::WithParamInterface<DecidingDeath> {};

TEST_P(TeamEndTest, TheTenthPointDecidesAndTheLevelStaysOne) {
    GameRoot::teamEnemyNum = 10;
    StartTeam();
    // Both squads are one short of the target of 10, so the next death on either side ends the
    // match.
    team().team1Killed = team().team2Killed = 9;
    const std::string who = GetParam().who;
    if (who == "enemy") Kill(*Enemies()[0]);
    if (who == "friend") KillBySoldier(*Friends()[0]);
    if (who == "player") {
        playerHealth().maxHP = playerHealth().CurrentHP = 100;
        playerHealth().BulletDamage(1000, {0, 0, 1});
    }
    ASSERT_TRUE(match().gameover);
    EXPECT_EQ(match().isWin, GetParam().wins);
    EXPECT_FALSE(TouchRotate::Instance->enabled());
    // The result panel appears some time after the match is decided, so frames have to pass before
    // its title is read.
    Frames(150);
    EXPECT_EQ(OverPanel::Instance->txtTitle->text, GetParam().wins ? "YOU WIN" : "YOU LOSE");
    EXPECT_EQ(MapProxy::Instance->currentMap->CurrentLevel(), 1);
}

// A friend's death and the player's both score for squad two, so only an enemy's death wins.
INSTANTIATE_TEST_SUITE_P(Deaths, TeamEndTest,
                         ::testing::Values(DecidingDeath{"enemy", true}, DecidingDeath{"friend", false},
                                           DecidingDeath{"player", false}));

TEST_F(TeamModeTest, RunningOutOfTimeIsALoss) {
    StartTeam();
    // With the clock at zero, the next one-second tick finds no time left; 61 frames are enough to
    // reach it.
    match().minute = 0;
    match().second = 0;
    Frames(61);
    ASSERT_TRUE(match().gameover);
    EXPECT_FALSE(match().isWin);
}

}  // namespace tf::testing
