/*
 * Checks the aiming options a player can turn on: automatic fire, a look that slows over an enemy
 * and follows it, and a separate sensitivity while aiming. Start stores the options, loads the
 * range and keeps the current weapon. Enemy places a target relative to that weapon's camera, so
 * it has to run after Start. Time is then stepped between placing a target and reading hits,
 * ammunition, yaw or the look step.
 */
#include "core/ControlSet.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "player/DamageBase.h"
#include "player/Layers.h"
#include "player/MoveController.h"
#include "player/Surface.h"
#include "player/WeaponBehaviour.h"
#include "player/WeaponsManager.h"
#include "support/PlayerTestSupport.h"
#include "ui/AimAssist.h"
#include "ui/AutoFire.h"
#include "ui/PlayControll.h"
#include "ui/TouchItem.h"
#include "ui/TouchRotate.h"

namespace tf::testing {
namespace {

// An enemy's hit box that counts the hits it takes.
struct HitBox final : DamageBase {
    int hits = 0;
    void ApplyDamage(float, engine::Vector3, engine::Vector3, engine::Transform*, bool, bool) override { ++hits; }
};

// The range's player, with the options set in the store before the controls come up.
class AimOptionsTest : public PlayerFixture {
protected:
    void Start(bool autoFire, bool assist, float strength = 1) {
        const ControlSet options;
        options.AutoFire(autoFire);
        options.AimAssist(assist);
        options.AimAssistStrength(strength);
        Load("range");
        Seconds(1);
        gun = WeaponsManager::Instance->CurrentWeapon();
        ASSERT_NE(gun, nullptr);
        gun->recoil = false;
        gun->magsRemaining = 300;
    }
    // A hit box of the enemy layer, offset sideways from the line of sight at a distance.
    HitBox& Enemy(float distance, float side = 0) {
        // Distances run along the camera's own axes, so with side 0 the target's origin lies on
        // the line of sight whichever way the player faces.
        const engine::Transform& eye = gun->mainCamera->transform();
        engine::Object& o = world->CreateObject("Enemy");
        o.SetLayer(Layers::EnemyHitBox);
        o.transform().SetPosition(eye.position() + eye.forward() * distance + eye.right() * side);
        o.transform().SetRotation(eye.rotation());
        auto* box = o.AddComponent<HitBox>();
        o.AddComponent<engine::BoxCollider>()->SetSize({0.6f, 1.8f, 0.4f});
        o.AddComponent<Surface>();
        return *box;
    }
    // One fixed drag of 10 units, with only its x returned, so the ratio of two calls shows how
    // the look was scaled.
    float LookStep() const { return TouchItem::Look({10, 0}, nullptr, nullptr).x; }
    WeaponBehaviour* gun = nullptr;
};

TEST_F(AimOptionsTest, AutoFireFiresOnAnEnemyUnderTheCrosshairAndNotBesideIt) {
    Start(true, false);
    HitBox& beside = Enemy(15, 2);
    Seconds(1);
    EXPECT_EQ(beside.hits, 0);
    EXPECT_FALSE(TouchRotate::Instance->isShoot);

    HitBox& ahead = Enemy(15);
    Seconds(1);
    EXPECT_GT(ahead.hits, 2);
    // Gone from under the crosshair, the trigger is let go.
    ahead.gameObject().SetActive(false);
    Frames(2);
    EXPECT_FALSE(TouchRotate::Instance->isShoot);
    // Sampled after the trigger is let go: a whole further second must leave the count as it is.
    const int ammo = gun->currentAmmo;
    Seconds(1);
    EXPECT_EQ(gun->currentAmmo, ammo);
}

TEST_F(AimOptionsTest, AutoFireIsOffUntilTurnedOn) {
    Start(false, false);
    HitBox& ahead = Enemy(15);
    Seconds(1);
    EXPECT_EQ(ahead.hits, 0);
}

TEST_F(AimOptionsTest, AimAssistSlowsTheLookOverAnEnemyAndFollowsOneThatMoves) {
    Start(false, true, 1);
    const float free = LookStep();
    HitBox& enemy = Enemy(15);
    Frames(1);
    const float over = LookStep();
    // Dividing by the free step cancels the base sensitivity and leaves the slowing alone, which
    // at strength 1 is kSlowest.
    EXPECT_NEAR(over / free, AimAssist::kSlowest, 1e-4f);

    // The enemy walks to the right: the view turns after it a little.
    const float yaw = MoveController::Instance->transform().eulerAngles().y;
    for (int i = 0; i < 20; ++i) {
        enemy.transform().SetPosition(enemy.transform().position() + gun->mainCamera->transform().right() * 0.01f);
        Frames(1);
    }
    const float turned = MoveController::Instance->transform().eulerAngles().y - yaw;
    // Twenty steps of 0.01 move the enemy 0.2, which at a distance of 15 is about 0.76 degrees.
    // The view has to turn noticeably, but not much past the target.
    EXPECT_GT(turned, 0.05f);
    EXPECT_LT(turned, 0.8f);
}

TEST_F(AimOptionsTest, AimAssistIsOffUntilTurnedOnAndScalesWithItsStrength) {
    Start(false, false);
    Enemy(15);
    Frames(1);
    EXPECT_FLOAT_EQ(AimAssist::LookScale(), 1);
    AimAssist::Instance->on = true;
    AimAssist::Instance->strength = 0.5f;
    // Half strength lies midway between no slowing, a scale of 1, and kSlowest.
    EXPECT_NEAR(AimAssist::LookScale(), 1 - (1 - AimAssist::kSlowest) * 0.5f, 1e-5f);
}

TEST_F(AimOptionsTest, AimingLooksAtItsOwnSensitivityOnceSet) {
    // Stored before Start, so that the controls loaded there take it into aimF.
    ControlSet{}.SetAimSensitivity(0.02f);
    Start(false, false);
    EXPECT_FLOAT_EQ(TouchRotate::Instance->aimF, 0.02f);
    PlayControll& panel = *PlayControll::Instance;
    panel.aiming = true;
    panel.cameraf = 1.0f / 3;
    // The drag of 10 times 0.02 gives 0.2 although cameraf is a third: that factor has no part in
    // the aimed look here.
    EXPECT_FLOAT_EQ(LookStep(), 10 * 0.02f);
    panel.aiming = false;
    EXPECT_FLOAT_EQ(LookStep(), 10 * TouchRotate::Instance->f);
}

}  // namespace
}  // namespace tf::testing
