/*
 * Plays bomb mode through a running match: defusing by standing on the bomb, the kills needed
 * beside it, and the enemy groups that come. StartBomb opens a level and keeps pointers to the
 * placed bomb, StandOnBomb moves the player so that physics reports the trigger, and the tests
 * then read the controller, the bomb and the HUD. A win needs both the defusing and the kills, so
 * some tests set the timer or bombClear by hand to finish one half at once. Time is counted in
 * frames, sixty to a second.
 */
#include "core/BombModeControll.h"
#include "core/BombObject.h"
#include "core/Player.h"
#include "engine/core/Time.h"
#include "engine/math/Vectors.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/minimap/MinimapMarker.h"
#include "support/MatchTestSupport.h"
#include "ui/GamePanel.h"
#include "ui/OverPanel.h"

namespace tf::testing {

class BombModeTest : public BattleFixture {
protected:
    // Call this before any helper that uses bomb or bombObject, which are null until then. A
    // failed ASSERT here returns from this helper only, so the calling test would run on.
    void StartBomb(int level) {
        StartBattle(level, GameMode::Bomb);
        Invulnerable();
        ASSERT_NE(dynamic_cast<BombModeControll*>(&match()), nullptr);
        ASSERT_TRUE(mode().placedBomb);
        bomb = mode().placedBomb.Get();
        bombObject = &bomb->gameObject();
    }
    // The cast to a reference throws std::bad_cast if the running match is of another mode.
    BombModeControll& mode() { return dynamic_cast<BombModeControll&>(match()); }
    // The player walks onto the bomb or away from it; physics reports the trigger.
    void StandOnBomb(bool on) {
        // Reads the bomb's own object, so it must not be called after the defusing, when that
        // object is gone.
        const engine::Vector3 at = bombObject->transform().position();
        playerTransform().SetPosition(on ? at + engine::Vector3(0, 1.2f, 0) : at + engine::Vector3(0, 1.2f, -10));
        Frames(2);
    }
    bool ProgressShown() { return GamePanel::Instance->imgBombProgress->gameObject().parent()->activeSelf(); }
    std::string Progress() { return GamePanel::Instance->txtBombProgress->text; }

    BombObject* bomb = nullptr;
    engine::Object* bombObject = nullptr;
};

TEST_F(BombModeTest, TheBombLiesAtABombPointAndItsPresenceTimeIsKeptOffIt) {
    StartBomb(1);
    const auto& points = match().currentLevel->bombPoint;
    bool atPoint = false;
    for (const auto& p : points)
        atPoint = atPoint || engine::Distance(p->position(), bombObject->transform().position()) < 1e-3f;
    EXPECT_TRUE(atPoint);
    EXPECT_FALSE(ProgressShown());
    // The bomb shows on the minimap from the start, unseen.
    auto* marker = bombObject->GetComponent<MinimapMarker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Visibility(engine::Time::timeAsDouble()), 1);

    StandOnBomb(true);
    ASSERT_TRUE(bomb->clear);
    EXPECT_TRUE(ProgressShown());
    // StandOnBomb has already run 2 frames, so 118 more make 120, or 2 seconds. Of the bomb's 3
    // seconds that is 67%.
    Frames(118);  // two seconds on the bomb in all
    EXPECT_NEAR(bomb->timer, 2, 0.05f);
    EXPECT_EQ(Progress(), "67%");
    StandOnBomb(false);
    EXPECT_FALSE(bomb->clear);
    EXPECT_FALSE(ProgressShown());
    // Two seconds away from the bomb leave the timer at 2: progress is held, neither reset nor run
    // down.
    Frames(120);
    EXPECT_NEAR(bomb->timer, 2, 0.05f);

    // The marker goes with the bomb's object, so it is looked at when the defusing is announced.
    bool markerToldAtDefuse = false;
    bomb->BombClearOver.Add([&markerToldAtDefuse, marker] { markerToldAtDefuse = marker->dead(); });
    // A raw pointer can't tell that its object is gone; the handle turns false, which is checked
    // after the defusing.
    engine::Handle<MinimapMarker> markerHandle = marker;
    StandOnBomb(true);
    // 2 + 50 frames add about 0.87 s to the 2 already spent, just short of 3. The next 15 frames
    // bring it to about 3.1 and finish the defusing.
    Frames(50);
    ASSERT_TRUE(mode().placedBomb);
    EXPECT_FALSE(mode().bombClear);
    Frames(15);
    EXPECT_TRUE(mode().bombClear);
    EXPECT_FALSE(ProgressShown());
    EXPECT_TRUE(markerToldAtDefuse);
    EXPECT_FALSE(markerHandle);
    EXPECT_FALSE(mode().placedBomb);
    // Defused before the kills: the match goes on.
    EXPECT_FALSE(match().gameover);
}

TEST_F(BombModeTest, TheLampBlinksFasterAsTheBombIsDefused) {
    StartBomb(1);
    const float armed = bomb->BlinkPeriod();
    bomb->timer = 2.5f;
    EXPECT_LT(bomb->BlinkPeriod(), armed / 3);
    // Back to the slow period before counting; at 2.5 the lamp would blink more than three times
    // as fast.
    bomb->timer = 0;
    // Over one slow period the lamp is lit some of the time and dark the rest.
    engine::MeshRenderer& lamp = *bomb->lamp;
    int lit = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        lit += lamp.emission > 0 ? 1 : 0;
    }
    EXPECT_GT(lit, 5);
    EXPECT_LT(lit, 55);
}

struct OrderCase {
    bool defuseFirst;
};

class BombOrderTest : public BombModeTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(BombOrderTest, TheMatchIsWonWhenBothAreDoneInEitherOrder) {
    const int coins = PlayerProxy::Instance->Coins();
    StartBomb(1);
    if (GetParam().defuseFirst) {
        // Puts the timer at its limit, so the two frames inside StandOnBomb are enough to finish
        // the defusing.
        bomb->timer = bomb->time;
        StandOnBomb(true);
        ASSERT_TRUE(mode().bombClear);
        EXPECT_FALSE(match().gameover);
        KillAll();
    } else {
        KillAll();
        EXPECT_EQ(match().killedNum, 3);
        EXPECT_FALSE(match().gameover);
        EXPECT_TRUE(Enemies().empty()) << "no one comes once the kills are done";
        bomb->timer = bomb->time;
        StandOnBomb(true);
    }
    ASSERT_TRUE(match().gameover);
    EXPECT_TRUE(match().isWin);
    Frames(150);
    // Three kills at 25 coins each; the defusing itself adds nothing to the reward.
    EXPECT_EQ(PlayerProxy::Instance->Coins(), coins + 75);
    EXPECT_EQ(std::stoi(StoredRows().at("CONST_BOMBMAXLEVEL0")), 2);
}

INSTANTIATE_TEST_SUITE_P(Orders, BombOrderTest, ::testing::Values(OrderCase{true}, OrderCase{false}));

TEST_F(BombModeTest, LevelFiveSendsFourThenThreeAtOnceWithoutABanner) {
    StartBomb(5);
    EXPECT_EQ(match().enemyNum, 7);
    ASSERT_EQ(Enemies().size(), 4u);
    EXPECT_EQ(match().fristBaseScriptsList.size(), 4u);
    Frames(150);
    for (SoldierBrain* b : Enemies()) EXPECT_NE(b->enemy(), &playerTransform()) << "the first group waits";
    KillAll();
    EXPECT_EQ(GamePanel::Instance->txtKilled->text, "4/7");
    // No frames are run after KillAll, so the second group must already stand there and already
    // hunt the player.
    const auto refill = Enemies();
    ASSERT_EQ(refill.size(), 3u);
    EXPECT_FALSE(GamePanel::Instance->txtWave->gameObject().activeSelf());
    for (SoldierBrain* b : refill) EXPECT_EQ(b->enemy(), &playerTransform());
    EXPECT_EQ(match().currentLiveEnemy, 3);
    // The last one needs a point of its own and one more.
    match().currentLevel->spawnEnemyPoint.resize(2);
    Kill(*refill[0]);
    Kill(*refill[1]);
    EXPECT_FALSE(match().gameover);
    // Stands in for the defusing, so that the seventh kill completes both conditions and wins.
    mode().bombClear = true;
    Kill(*refill[2]);
    EXPECT_TRUE(match().isWin);
}

TEST_F(BombModeTest, WhenOneKillRemainsAndNoneIsAliveOneSoldierComesGivenTwoPoints) {
    StartBomb(3);
    ASSERT_EQ(Enemies().size(), 4u);
    // Cut the points before KillAll, because the last of the four deaths already brings the next
    // soldier.
    match().currentLevel->spawnEnemyPoint.resize(2);
    KillAll();
    ASSERT_EQ(Enemies().size(), 1u);
    EXPECT_EQ(match().currentLiveEnemy, 1);
}

}  // namespace tf::testing
