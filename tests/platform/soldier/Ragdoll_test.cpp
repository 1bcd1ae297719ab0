// The soldier's figure: hands on the weapon, and the body falling limp when it dies.
#include "SoldierTestSupport.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "platform/soldier/SoldierAnimator.h"
#include "platform/soldier/SoldierRagdoll.h"

namespace tf::testing {
namespace {

class RagdollTest : public SoldierFixture {
protected:
    // The soldier's animator alone poses it.
    SoldierAnimator& Still(SoldierBrain& soldier) {
        soldier.SetEnabled(false);
        soldier.GetComponent<engine::NavMeshAgent>()->SetEnabled(false);
        return *soldier.GetComponent<SoldierAnimator>();
    }
    // The middle of each part's collider.
    static std::vector<engine::Vector3> PartCentres(const SoldierRagdoll& ragdoll) {
        std::vector<engine::Vector3> out;
        for (const auto& part : ragdoll.parts()) {
            const auto* c = part->GetComponent<engine::Collider>();
            out.push_back(part->transform().TransformPoint(c ? c->shapeCenter() : engine::Vector3(0)));
        }
        return out;
    }
};

TEST_F(RagdollTest, HandsHoldTheWeaponAtItsGripsWhenAimingAndReloading) {
    for (const char* kind : {"EnemyRifleman", "EnemyStormer"}) {
        SCOPED_TRACE(kind);
        SoldierAnimator& figure = Still(Soldier(kind, {0, 0, 0}));
        SoldierMotion aim;
        aim.aiming = true;
        for (int f = 0; f < 30; ++f) {
            figure.Drive(aim);
            world->Step(1.0f / 60);
        }
        EXPECT_LT(engine::Distance(figure.handL->position(), figure.gripL->position()), 0.03f);
        EXPECT_LT(engine::Distance(figure.handR->position(), figure.gripR->position()), 0.03f);
        // Mid-reload the left hand is down at the belt, off the weapon.
        aim.reloadProgress = 0.45f;
        for (int f = 0; f < 30; ++f) {
            figure.Drive(aim);
            world->Step(1.0f / 60);
        }
        EXPECT_GT(engine::Distance(figure.handL->position(), figure.gripL->position()), 0.15f);
        EXPECT_LT(engine::Distance(figure.handR->position(), figure.gripR->position()), 0.03f);
        world->Destroy(figure.gameObject());
        world->Step(1.0f / 60);
    }
}

TEST_F(RagdollTest, TheBodyFallsLimpAndSettlesOnTheGround) {
    SoldierBrain& soldier = Soldier("EnemyRifleman", {0, 0, 0});
    Run(0.2f);
    soldier.health().ApplyDamage(500, {0, 0, -1}, {0, 1.5f, 10}, nullptr, false, false);
    auto& ragdoll = *soldier.GetComponent<SoldierRagdoll>();
    EXPECT_TRUE(ragdoll.falling());
    ASSERT_GE(ragdoll.parts().size(), 11u);
    ASSERT_TRUE(ragdoll.contactShadow);
    EXPECT_FALSE(ragdoll.contactShadow->gameObject().activeSelf()) << "the spot it stood on keeps no shadow";
    ASSERT_TRUE(RunUntil(ragdoll.settleTime + 0.1f, [&] { return ragdoll.settled(); }));
    for (const auto& centre : PartCentres(ragdoll)) {
        EXPECT_GT(centre.y, 0) << "above the floor";
        EXPECT_LT(centre.y, 0.6f) << "lying down";
        EXPECT_LT(FlatDistance(centre, {0, 0, 0}), 2.5f);
    }
    // Pushed away from the shot, from +z.
    EXPECT_LT(soldier.GetComponent<SoldierAnimator>()->torso->position().z, 0);
    // Set down: nothing of it moves or collides any more.
    for (const auto& part : ragdoll.parts()) {
        EXPECT_FALSE(part->enabled());
        for (auto* c : part->gameObject().GetComponents<engine::Collider>()) EXPECT_FALSE(c->enabled());
    }
}

TEST_F(RagdollTest, TheBodyStaysOnItsSideOfAWall) {
    // A thin wall whose near face is at z = 0.45: a soldier stands with its back or its weapon to it,
    // and the killing shot pushes it toward the wall.
    Block("Wall", {0, 1.5f, 0.45f + 0.06f}, {6, 3, 0.12f});
    struct Case {
        const char* what;
        float yaw;
        engine::Vector3 shooter;
    };
    for (const Case& c : {Case{"its back to the wall, shot from the front", 180, {0, 1.5f, -10}},
                          Case{"its weapon in the wall, shot from behind", 0, {0, 1.5f, -10}},
                          Case{"beside the wall, shot from the side", 90, {-10, 1.5f, 0}}}) {
        SCOPED_TRACE(c.what);
        SoldierBrain& soldier = Soldier("EnemyRifleman", {0, 0, 0}, c.yaw);
        Run(0.3f);
        soldier.health().ApplyDamage(500, {0, 0, 1}, c.shooter, nullptr, false, false);
        auto& ragdoll = *soldier.GetComponent<SoldierRagdoll>();
        ASSERT_TRUE(RunUntil(ragdoll.settleTime + 0.1f, [&] { return ragdoll.settled(); }));
        for (const auto& centre : PartCentres(ragdoll)) {
            EXPECT_LT(centre.z, 0.45f) << "in front of the wall";
            EXPECT_GT(centre.y, 0);
        }
        world->Destroy(soldier.gameObject());
        Run(0.1f);
    }
}

}  // namespace
}  // namespace tf::testing
