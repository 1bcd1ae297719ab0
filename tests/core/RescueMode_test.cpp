/*
 * Plays the hostage rescue from its opening to a win or a loss. StartRescue begins the match and
 * keeps a pointer to the hostage, and the other helpers then move the player about the navigation
 * mesh. Winning takes two things in either order, reaching the hostage and killing the whole count
 * of soldiers, while the hostage's death before that loses the match. The remaining tests follow
 * the freed hostage as it walks behind the player and its body as it falls.
 */
#include "core/Hostage.h"
#include "core/RescueControll.h"
#include "engine/anim/Animator.h"
#include "engine/math/Vectors.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "platform/minimap/MinimapMarker.h"
#include "support/MatchTestSupport.h"
#include "ui/GamePanel.h"
#include "world/Other.h"

#include <algorithm>

namespace tf::testing {

// The hostage pointer is null until StartRescue has run, so the helpers that use it must come
// after. rescue() casts to a reference and throws if the match is of another mode.
class RescueModeTest : public BattleFixture {
protected:
    // The player is made invulnerable so that soldiers' fire cannot end the match while a test
    // waits for frames.
    void StartRescue(int level) {
        StartBattle(level, GameMode::Rescue);
        Invulnerable();
        ASSERT_NE(dynamic_cast<RescueControll*>(&match()), nullptr);
        ASSERT_TRUE(rescue().hostageTemp);
        hostage = rescue().hostageTemp.Get();
    }
    RescueControll& rescue() { return dynamic_cast<RescueControll&>(match()); }
    engine::Animator& animator() { return *hostage->ani; }
    std::string Label() { return GamePanel::Instance->txtKilled->text; }
    const engine::NavMesh& mesh() { return *engine::NavigationSystem::Of(*world).navMesh(); }

    // The player steps to where on the mesh is nearest to the point; physics reports the triggers.
    void PlayerTo(const engine::Vector3& point) {
        const auto on = mesh().SamplePosition(point, 10);
        ASSERT_TRUE(on);
        playerTransform().SetPosition(on->position + engine::Vector3(0, GameControll::kPlayerSpawnHeight, 0));
        Frames(2);
    }
    // The target is set 0.6 units to the side, close enough to set off the hostage's trigger
    // without standing at its very centre.
    void ReachHostage() { PlayerTo(hostage->transform().position() + engine::Vector3(0.6f, 0, 0)); }
    float HostageDistance() { return engine::Distance(hostage->transform().position(), playerTransform().position()); }

    Hostage* hostage = nullptr;
};

TEST_F(RescueModeTest, GuardsStandAtTheHostageIdleSoldiersAtPointsAndTheHostageKneelsBound) {
    StartRescue(1);
    const Level& level = *match().currentLevel;
    EXPECT_EQ(match().enemyNum, 5);
    EXPECT_EQ(Label(), "0/5");
    EXPECT_EQ(rescue().allSpawnNum, 5);
    const auto enemies = Enemies();
    ASSERT_EQ(enemies.size(), 5u);
    int guards = 0;
    for (SoldierBrain* b : enemies) {
        // Guards are told apart by their key point: entry 0 of HostageList is the hostage's own
        // place, and entries 1 and 2 are theirs. At level 1 that leaves three of the five soldiers
        // for other points.
        if (b->keyPoint != level.HostageList[1] && b->keyPoint != level.HostageList[2]) continue;
        ++guards;
        EXPECT_LT(engine::Distance(b->transform().position(), b->keyPoint->position()), 0.5f);
        EXPECT_EQ(b->style, SoldierStyle::Berserker);
        EXPECT_EQ(b->idleBehaviour, SoldierIdle::Search);
        EXPECT_EQ(b->moveTarget.Get(), &GameMgr::Instance->playerCol->transform());
    }
    EXPECT_EQ(guards, 2);
    EXPECT_EQ(match().fristBaseScriptsList.size(), 5u);
    EXPECT_LT(engine::Distance(hostage->transform().position(), level.HostageList[0]->position()), 0.5f);
    EXPECT_TRUE(animator().IsInState("Captive"));
    EXPECT_FALSE(hostage->secure);
    EXPECT_EQ(hostage->hp, 100);
    ASSERT_NE(hostage->GetComponent<MinimapMarker>(), nullptr);
    EXPECT_GT(hostage->GetComponent<MinimapMarker>()->blinkRate, 0);
}

TEST_F(RescueModeTest, KillingEveryoneFirstWinsOnlyWhenTheHostageIsReached) {
    StartRescue(1);
    KillAll();
    EXPECT_EQ(Label(), "5/5");
    EXPECT_FALSE(match().gameover);
    EXPECT_TRUE(Enemies().empty());  // every soldier of the count has come
    // The count is taken beforehand so that the check is for exactly one more play, whatever was
    // heard earlier.
    const int followMe = PlaysOf(Other::FollowMe);
    ReachHostage();
    EXPECT_TRUE(hostage->secure);
    EXPECT_EQ(PlaysOf(Other::FollowMe), followMe + 1);
    EXPECT_TRUE(match().isWin);
    EXPECT_TRUE(match().gameover);
}

TEST_F(RescueModeTest, ReachingTheHostageFirstWinsAtTheLastKillAndEachDeathBringsOneReinforcement) {
    StartRescue(10);
    EXPECT_EQ(match().enemyNum, 14);
    // At most 12 soldiers take spawn points and two more guard the hostage, so a layout with 9
    // points starts with 11 and one with 12 or more starts with all 14.
    const int placed = static_cast<int>(std::min<std::size_t>(match().currentLevel->spawnEnemyPoint.size(), 12)) + 2;
    EXPECT_EQ(rescue().allSpawnNum, placed);
    ReachHostage();
    ASSERT_TRUE(hostage->secure);
    EXPECT_FALSE(match().gameover);
    int killed = 0;
    // With 11 placed, kills 1 to 3 are made good, since 3 + 11 = 14, and from kill 4 on the number
    // alive falls by one each time. The match may end at kill 14 and no sooner, although the
    // hostage is already secure.
    while (!Enemies().empty()) {
        const int alive = static_cast<int>(Enemies().size());
        Kill(*Enemies().front());
        ++killed;
        // While the count has not come, a death is replaced at once by one soldier coming for the player.
        EXPECT_EQ(static_cast<int>(Enemies().size()), killed + placed <= 14 ? alive : alive - 1) << killed;
        EXPECT_EQ(match().gameover, killed == 14) << killed;
    }
    EXPECT_EQ(killed, 14);
    EXPECT_EQ(rescue().allSpawnNum, 14);
    EXPECT_EQ(Label(), "14/14");
    EXPECT_TRUE(match().isWin);
    EXPECT_TRUE(match().gameover);
}

TEST_F(RescueModeTest, TheHostageFollowsAtItsDistanceAndTellsItsAnimatorOnlyOfAChange) {
    StartRescue(1);
    ReachHostage();
    ASSERT_TRUE(hostage->secure);
    EXPECT_EQ(hostage->range, 25);
    EXPECT_EQ(hostage->speed, 0);
    EXPECT_TRUE(hostage->bonds.front() && !hostage->bonds.front()->activeSelf());
    EXPECT_EQ(hostage->GetComponent<MinimapMarker>()->blinkRate, 0);
    Frames(90);  // the rise ends standing
    EXPECT_TRUE(animator().IsInState("Idle"));

    const engine::Vector3 start = hostage->transform().position();
    // A fifth of the way towards the player's starting point puts the player on the layout's own
    // ground; the check after the move makes sure the gap is wide enough to set the hostage
    // walking.
    const engine::Vector3 away = start + 0.2f * (match().currentLevel->playerPoint->position() - start);
    PlayerTo(away);
    ASSERT_GT(HostageDistance(), 10);
    Frames(30);
    EXPECT_EQ(hostage->speed, Hostage::kFollowSpeed);
    EXPECT_EQ(hostage->agent->speed, Hostage::kFollowSpeed);
    EXPECT_TRUE(animator().IsInState("Walk"));
    // A trigger sent again each frame would wait in the animator, which has no way from Walk to Walk.
    EXPECT_FALSE(animator().IsTriggerSet("Walk"));
    const float before = HostageDistance();
    Frames(60);
    // Sixty frames are one second, so the gap has to shrink by about the follow speed, give or
    // take one unit for the path's bends.
    EXPECT_NEAR(before - HostageDistance(), Hostage::kFollowSpeed, 1.0f);
    // The wait is capped at 600 frames, ten seconds, so a hostage that never stops fails the next
    // check instead of hanging the test.
    for (int i = 0; i < 600 && hostage->speed != 0; ++i) Frames(1);
    EXPECT_EQ(hostage->speed, 0);
    EXPECT_LE(HostageDistance(), 5.5f);
    Frames(30);
    EXPECT_TRUE(animator().IsInState("Idle"));
    EXPECT_FALSE(animator().IsTriggerSet("Idle"));
    const engine::Vector3 stopped = hostage->transform().position();
    Frames(60);
    // Having stopped, the hostage must stay put rather than creep on or start and stop at the edge
    // of its distance.
    EXPECT_LT(engine::Distance(stopped, hostage->transform().position()), 0.3f);
}

TEST_F(RescueModeTest, DamageToExactlyZeroLeavesTheHostageAliveAndMoreKillsItAsAFallingLoss) {
    StartRescue(1);
    const engine::Vector3 from = playerTransform().position();
    const engine::Vector3 at = hostage->transform().position();
    // 60 and 40 use up the 100 points exactly, which still counts as alive; the further 0.5 below
    // is what kills.
    hostage->ApplyDamage(60, at - from, from, nullptr, false, false);
    hostage->ApplyDamage(40, at - from, from, &playerTransform(), true, false);
    EXPECT_EQ(hostage->hp, 0);
    EXPECT_FALSE(hostage->dead());
    EXPECT_FALSE(match().gameover);

    engine::Transform& head = *hostage->transform().Find("Body/Hips/Torso/Head");
    // The height is measured above the root while the hostage still kneels, because the fall is
    // judged against it later.
    const float headHeight = head.position().y - at.y;
    hostage->ApplyDamage(0.5f, at - from, from, nullptr, false, true);
    EXPECT_TRUE(hostage->dead());
    EXPECT_TRUE(match().gameover);
    EXPECT_FALSE(match().isWin);
    EXPECT_FALSE(animator().enabled());
    ASSERT_GE(hostage->rigs.size(), 9u);  // hips, torso, head, arms, thighs, shins
    // A kinematic body ignores gravity, so the parts can fall only once this is off; the animator
    // is off as well, or it would go on posing them.
    for (const auto& rig : hostage->rigs) EXPECT_FALSE(rig->isKinematic());
    EXPECT_TRUE(hostage->GetComponent<MinimapMarker>()->dead());
    engine::Transform& shin = *hostage->transform().Find("Body/Hips/ThighL/ShinL");
    Frames(150);
    // The body has crumpled onto the ground in one piece: the limbs hold at their joints.
    EXPECT_LT(head.position().y - at.y, 0.5f * headHeight);
    // The lower bound catches a body that has dropped through the ground, which the check above
    // would accept.
    EXPECT_GT(head.position().y, at.y - 0.5f);
    EXPECT_LT(engine::Distance(head.position(), hostage->transform().Find("Body/Hips/Torso")->position()), 0.8f);
    EXPECT_LT(engine::Distance(shin.position(), hostage->transform().Find("Body/Hips/ThighL")->position()), 0.6f);
    // Reaching the body secures nothing, and no further blow raises the death again.
    ReachHostage();
    EXPECT_FALSE(hostage->secure);
    hostage->ApplyDamage(10, at - from, from, nullptr, false, false);
    EXPECT_FALSE(match().isWin);
    // A revive bought after the loss cannot bring the hostage back: the match ends again.
    match().ResPlayerByVideo();
    EXPECT_TRUE(match().gameover);
    EXPECT_FALSE(match().isWin);
}

TEST_F(RescueModeTest, AHostageShotAfterTheWinLeavesTheWinAsItIs) {
    StartRescue(1);
    // Reaching the hostage comes first here, so the last kill is what wins the match before the
    // shot is fired.
    ReachHostage();
    KillAll();
    ASSERT_TRUE(match().isWin);
    hostage->ApplyDamage(500, {0, 0, 1}, playerTransform().position(), nullptr, false, true);
    EXPECT_TRUE(hostage->dead());
    EXPECT_TRUE(match().isWin);
}

}  // namespace tf::testing
