// A soldier's hit points, hit boxes, first hit and death.
#include "SoldierTestSupport.h"

#include "engine/physics/Collider.h"
#include "platform/soldier/SoldierAnimator.h"
#include "platform/soldier/SoldierHitBox.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tf::testing {
namespace {

// Passes hits to a soldier's hit boxes and follows them into its health, checking the multiplier
// of each part, head hit counting, the one-time FirstHit event and death. Box finds a part by its
// path under the soldier and Hit calls its ApplyDamage as a weapon would. Health, state and events
// are mostly checked right after the hit, without a world step. Sounds, the fall and the removal
// of the body need frames to pass first.
class HealthTest : public SoldierFixture {
protected:
    SoldierHitBox& Box(SoldierBrain& soldier, const char* path) {
        engine::Transform* part = soldier.transform().Find(path);
        EXPECT_NE(part, nullptr) << path;
        return *part->gameObject().GetComponent<SoldierHitBox>();
    }
    // A hit on a part, as a weapon passes it.
    void Hit(SoldierHitBox& box, float damage, engine::Transform* attacker, bool isPlayer, bool isExplosion = false) {
        // Without an attacker, a point 10 units ahead of the origin serves as the place the hit
        // came from.
        box.ApplyDamage(damage, {0, 0, -1}, attacker ? attacker->position() : engine::Vector3{0, 0, 10}, attacker,
                        isPlayer, isExplosion);
    }
};

TEST_F(HealthTest, HitBoxesMultiplyTheDamageByTheirPart) {
    const std::pair<const char*, float> parts[] = {
        {"Body/Hips/Torso/Head", 2.5f},  {"Body/Hips/Torso", 1.0f},       {"Body/Hips", 1.0f},
        {"Body/Hips/Torso/ArmL", 0.75f}, {"Body/Hips/Torso/ArmR", 0.75f}, {"Body/Hips/ThighL", 0.75f},
        {"Body/Hips/ThighR", 0.75f}};
    SoldierBrain& soldier = Soldier("EnemyRifleman", {0, 0, 0});
    for (const auto& [path, multiplier] : parts) {
        SCOPED_TRACE(path);
        const float before = soldier.health().hitPoints;
        // The hits add up on one soldier, so each is compared with the health just before it. With
        // a base of 4 the head costs 10, torso and hips 4 each and the four limbs 3 each: 30 in
        // all, which the rifleman's 100 survives.
        Hit(Box(soldier, path), 4, nullptr, false, true);
        EXPECT_FLOAT_EQ(soldier.health().hitPoints, before - 4 * multiplier);
    }
}

TEST_F(HealthTest, OnlyThePlayersBulletsOnTheHeadCountAsHeadHits) {
    engine::Object& player = Player({0, 0, 10});
    int headHits = 0;
    // The link is shared and outlives the test, while the callback refers to a local variable. The
    // fixture's TearDown clears the callback for that reason.
    app::GameSoldierLink::Instance().headShotCounter = [&] { ++headHits; };
    struct Case {
        const char* name;
        const char* part;
        bool isPlayer;
        bool isExplosion;
        int counted;
    } const cases[] = {
        {"the player's bullet on the head", "Body/Hips/Torso/Head", true, false, 1},
        {"the player's bullet on the chest", "Body/Hips/Torso", true, false, 0},
        {"the player's grenade on the head", "Body/Hips/Torso/Head", true, true, 0},
        {"another's bullet on the head", "Body/Hips/Torso/Head", false, false, 0},
    };
    // The first case meets all three conditions (head, player, no explosion) and each of the
    // others breaks just one, so a wrong count points to the condition at fault.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SoldierBrain& soldier = Soldier("EnemyRifleman", {0, 0, 0});
        Run(0.05f);
        // Count and sounds are cleared after the soldier has settled in, so only this case's hit
        // is measured.
        headHits = 0;
        sounds().Clear();
        Hit(Box(soldier, c.part), 10, c.isPlayer ? &player.transform() : nullptr, c.isPlayer, c.isExplosion);
        Run(0.05f);
        EXPECT_EQ(headHits, c.counted);
        EXPECT_EQ(PlaysOf("HeadShoot"), c.counted);
        world->Destroy(soldier.gameObject());
    }
}

TEST_F(HealthTest, FirstHitIsRaisedOnceOnThePlayersFirstDamage) {
    engine::Object& player = Player({0, 0, 10});
    SoldierBrain& soldier = Soldier("EnemyRifleman", {0, 0, 0});
    SoldierBrain& ally = Soldier("EnemyRifleman", {3, 0, 0});
    int raised = 0;
    soldier.health().FirstHit.Add([&] { ++raised; });
    SoldierHitBox& chest = Box(soldier, "Body/Hips/Torso");

    Hit(chest, 5, nullptr, false, true);  // an explosion that is not the player's
    EXPECT_EQ(raised, 0);
    Hit(chest, 5, &ally.transform(), false);  // its own side: no damage at all
    // Still 95: the explosion took 5 and the ally's hit nothing.
    EXPECT_FLOAT_EQ(soldier.health().hitPoints, 95);
    Hit(chest, 5, &player.transform(), true);
    EXPECT_EQ(raised, 1);
    // Raising the event also drops its subscribers, which is why the second hit by the player
    // cannot raise it again.
    EXPECT_TRUE(soldier.health().FirstHit.empty());
    Hit(chest, 5, &player.transform(), true);
    EXPECT_EQ(raised, 1);
    EXPECT_FLOAT_EQ(soldier.health().hitPoints, 85);
    // Being hurt turns it on the attacker.
    EXPECT_EQ(soldier.state(), SoldierState::Engaging);
    EXPECT_EQ(soldier.enemy(), &player.transform());
}

TEST_F(HealthTest, DiesOnceAndLeavesTheFight) {
    engine::Object& player = Player({0, 0, 10});
    SoldierBrain& soldier = Soldier("EnemyStormer", {0, 0, 0});
    engine::Object* body = &soldier.gameObject();
    // The handle turns false once the object is destroyed, which the raw pointer beside it cannot
    // show.
    engine::Handle<engine::Object> alive = body;
    Run(0.1f);
    std::vector<std::pair<bool, int>> deaths;
    soldier.Died.Add([&](bool byPlayer, int team) { deaths.emplace_back(byPlayer, team); });
    ASSERT_EQ(std::count(playerTarget->knownEnemies.begin(), playerTarget->knownEnemies.end(), &soldier.target()), 1);
    sounds().Clear();

    SoldierHitBox& head = Box(soldier, "Body/Hips/Torso/Head");
    Hit(head, 20, &player.transform(), true);  // 50 of its 80
    EXPECT_TRUE(deaths.empty());
    // The head multiplies by 2.5: 20 becomes 50 and leaves 30, then 12 becomes 30. Death must come
    // at exactly zero, not only below it.
    Hit(head, 12, &player.transform(), true);  // exactly 0 left
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0], std::make_pair(true, 2));
    // A hit on the dead body must not raise Died a second time.
    Hit(head, 50, &player.transform(), true);
    EXPECT_EQ(deaths.size(), 1u);

    EXPECT_EQ(soldier.state(), SoldierState::Dead);
    EXPECT_FALSE(soldier.health().alive());
    // Death must also take the soldier off the player's list of known enemies, where it stood once
    // before the hits.
    EXPECT_EQ(std::count(playerTarget->knownEnemies.begin(), playerTarget->knownEnemies.end(), &soldier.target()), 0);
    // Shots pass the body: what of it still collides lies out of their way.
    for (auto* c : body->GetComponentsInChildren<engine::Collider>()) {
        // Disabled colliders cannot stop a shot, so only the enabled ones need the layer that
        // raycasts ignore.
        if (!c->enabled()) continue;
        EXPECT_EQ(c->gameObject().layer(), engine::kIgnoreRaycastLayer) << c->name();
    }
    Run(0.1f);
    int dieClips = 0;
    // Matches by the start of the clip name, so any of the death clips counts, but only one may
    // play for this soldier.
    for (const auto& e : sounds().events())
        if (e.kind == engine::RecordingAudioBackend::Event::Play && e.clip.starts_with("Enemy Die") &&
            e.source == "EnemyStormer")
            ++dieClips;
    EXPECT_EQ(dieClips, 1);
    // The body falls limp, lies for a while and is removed.
    Run(2);
    const engine::Transform* torso = body->GetComponent<SoldierAnimator>()->torso.Get();
    // An up.y below 0.5 means the torso leans more than 60 degrees from upright.
    EXPECT_LT(torso->up().y, 0.5f);
    EXPECT_LT(torso->position().y, 0.5f);
    ASSERT_TRUE(alive);
    // With the 2.1 s already run, this passes the corpse time counted from death. The body is gone
    // afterwards, so neither soldier nor body may be used from here on.
    Run(soldier.corpseTime);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace tf::testing
