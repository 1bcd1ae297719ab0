/*
 * Drives the player's weapons through a loaded scene and checks ammunition, damage, spread,
 * aiming, reloading and switching. The fixture loads the scene, lets a second pass and keeps the
 * current weapon in gun. A test then sets that weapon's fields, raises the shared isShoot flag of
 * TouchRotate, lets frames run and reads the result from the weapon, the manager, the panel or a
 * Recorder placed in front of the camera. Nothing happens until time is advanced, so the order of
 * Hold, Frames and Seconds matters in each case.
 */
#include "core/Player.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "player/DamageBase.h"
#include "player/Layers.h"
#include "player/MoveController.h"
#include "player/Surface.h"
#include "player/WeaponBehaviour.h"
#include "player/WeaponsAnimations.h"
#include "player/WeaponsManager.h"
#include "support/PlayerTestSupport.h"
#include "ui/PlayControll.h"
#include "ui/TouchRotate.h"
#include "world/PoolManager.h"

#include <vector>

namespace tf::testing {
namespace {

// Remembers every hit it receives.
struct Recorder final : DamageBase {
    std::vector<float> damages;
    void ApplyDamage(float damage, engine::Vector3, engine::Vector3, engine::Transform*, bool isPlayer, bool) override {
        // Shots in these tests must reach the receiver flagged as the player's; a hit without the
        // flag fails the running test.
        EXPECT_TRUE(isPlayer);
        damages.push_back(damage);
    }
};

class WeaponsTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Load("range");
        // The weapon is not assumed ready straight after loading; the assertion on enabled() below
        // depends on this wait.
        Seconds(1);
        manager = WeaponsManager::Instance.Get();
        ASSERT_NE(manager, nullptr);
        gun = manager->CurrentWeapon();
        ASSERT_NE(gun, nullptr);
        ASSERT_TRUE(gun->enabled());
        gun->recoil = false;
    }
    // A wall with a damage receiver straight ahead of the camera.
    Recorder& Dummy(float distance, int layer = Layers::Damageable) {
        const engine::Transform& cam = gun->mainCamera->transform();
        engine::Object& o = world->CreateObject("Dummy");
        o.SetLayer(layer);
        // The position is taken from the camera at the moment of the call and not updated, so a
        // test that turns the camera afterwards would shoot past the wall.
        o.transform().SetPosition(cam.position() + cam.forward() * distance);
        o.transform().SetRotation(cam.rotation());
        auto* recorder = o.AddComponent<Recorder>();
        o.AddComponent<engine::BoxCollider>()->SetSize({3, 3, 0.2f});
        o.AddComponent<Surface>();
        return *recorder;
    }
    // The flag stays as set until it is changed again, so each press needs a matching release or
    // firing goes on through later waits.
    void Hold(bool on) { TouchRotate::Instance->isShoot = on; }
    // Counts shots as rounds gone from the magazine. A reload inside the interval would falsify
    // the result, so callers need enough rounds loaded, and a shotgun blast counts as one.
    int ShotsWhileHeld(float seconds) {
        const int before = gun->currentAmmo;
        Hold(true);
        Seconds(seconds);
        Hold(false);
        return before - gun->currentAmmo;
    }
    // Hiding the old weapon and drawing the new one happen one after the other, so the times add
    // up; the extra 0.1 s absorbs frame rounding.
    float SwitchTime(const WeaponBehaviour& from, const WeaponBehaviour& to) const {
        return from.GetHideTime() + to.GetDrawTime() + 0.1f;
    }

    WeaponsManager* manager = nullptr;
    WeaponBehaviour* gun = nullptr;
};

TEST_F(WeaponsTest, AutoFiresAtItsRateWhileHeldAndStopsOnRelease) {
    gun->fireRate = 0.1f;
    gun->magsRemaining = 100;
    // A hundred loaded rounds keep a reload out of the measured second.
    gun->currentAmmo = gun->magazineSize = 100;
    const int shots = ShotsWhileHeld(1);
    // Frame-quantised: a shot every seventh frame at 60 frames per second.
    EXPECT_GE(shots, 8);
    // Shots on frames 1, 8, 15 and so on up to 57 make nine in 60 frames; the bounds leave one
    // either way.
    EXPECT_LE(shots, 10);
    const int left = gun->currentAmmo;
    Seconds(0.5f);
    EXPECT_EQ(gun->currentAmmo, left);
}

TEST_F(WeaponsTest, SemiRepeatsLikeAutoWhileHeld) {
    gun->fireMode = FireMode::Semi;
    gun->fireRate = 0.1f;
    // A mode that fired once per press would give 1 here.
    EXPECT_GE(ShotsWhileHeld(0.5f), 4);
}

TEST_F(WeaponsTest, BurstFiresItsCountFromOnePull) {
    gun->fireMode = FireMode::Burst;
    gun->burstCount = 3;
    gun->fireRate = 0.1f;
    const int before = gun->currentAmmo;
    Hold(true);
    // The trigger is down for a single frame, so the second and third rounds must come from the
    // burst itself. The half second afterwards also shows that no fourth follows.
    Frames(1);
    Hold(false);
    Seconds(0.5f);
    EXPECT_EQ(before - gun->currentAmmo, 3);
}

TEST_F(WeaponsTest, ShotgunShotUsesOneRoundForAllItsPellets) {
    Recorder& target = Dummy(6);
    gun->fireMode = FireMode::ShotgunAuto;
    gun->pelletCount = 6;
    const int before = gun->currentAmmo;
    Hold(true);
    Frames(1);
    Hold(false);
    EXPECT_EQ(before - gun->currentAmmo, 1);
    // Each pellet reports its own hit, so one round spent gives six entries.
    EXPECT_EQ(target.damages.size(), 6u);
}

TEST_F(WeaponsTest, FirstHitOnAColliderPassesTheDamageAndMarksAnEnemyLaterOnesVary) {
    Recorder& target = Dummy(8, Layers::EnemyHitBox);
    gun->fireRate = 0.1f;
    PlayControll& panel = *PlayControll::Instance;
    Hold(true);
    Frames(1);
    Hold(false);
    ASSERT_EQ(target.damages.size(), 1u);
    // Only the first hit is exact. With a Damage of 30, later ones may be anything from 25 to 34.
    EXPECT_EQ(target.damages[0], static_cast<float>(gun->Damage));
    EXPECT_TRUE(panel.AimpointRed->gameObject().activeSelf());
    Seconds(0.5f);
    EXPECT_FALSE(panel.AimpointRed->gameObject().activeSelf());
    ShotsWhileHeld(2);
    ASSERT_GT(target.damages.size(), 10u);
    for (std::size_t i = 1; i < target.damages.size(); ++i) {
        EXPECT_GE(target.damages[i], gun->Damage - 5);
        EXPECT_LE(target.damages[i], gun->Damage + 4);
    }
    // Read right after more than ten hits, so the red mark is shown to belong to the first hit and
    // not to the later ones.
    EXPECT_FALSE(panel.AimpointRed->gameObject().activeSelf());
}

TEST_F(WeaponsTest, NothingBeyondTheRangeIsHit) {
    Recorder& target = Dummy(8);
    gun->range = 5;
    // One shot at once and one more for each full fireRate in 0.2 s: a rate of 0.15 gives 1 + 1 =
    // 2. The count proves that the gun did fire, without which an empty target would mean nothing.
    EXPECT_EQ(ShotsWhileHeld(0.2f), 1 + static_cast<int>(0.2f / gun->fireRate));
    EXPECT_TRUE(target.damages.empty());
}

TEST_F(WeaponsTest, SpreadOpensWhileFiringAndSettlesAtTheStanceRestingValue) {
    gun->magsRemaining = 1000;
    gun->currentAmmo = gun->magazineSize = 1000;
    // Shots closer than the firing hold keep the weapon firing without a pause.
    gun->fireRate = 0.05f;
    Hold(true);
    Seconds(3);
    Hold(false);
    EXPECT_GT(gun->spread, gun->maxSpread - 0.5f);
    Seconds(4);
    // Spread sinks gradually, hence the four seconds and the tolerance. The resting value depends
    // on the stance: baseSpread from the hip, spreadAIM once aiming.
    EXPECT_NEAR(gun->spread, gun->baseSpread, 0.05f);
    gun->Aim();
    ASSERT_TRUE(gun->aiming);
    Seconds(4);
    EXPECT_NEAR(gun->spread, gun->spreadAIM, 0.05f);
}

struct MagazineCase {
    int ammo, spare, size;
    int wantAmmo, wantSpare;
};

TEST_F(WeaponsTest, MagazineReloadCountsRoundsLeftTowardTheRefill) {
    for (const MagazineCase c :
         {MagazineCase{5, 10, 30, 15, 0}, {5, 100, 30, 30, 75}, {30, 20, 30, 30, 20}, {0, 0, 30, 0, 0}}) {
        gun->magazineSize = c.size;
        gun->currentAmmo = c.ammo;
        // Despite its name, magsRemaining counts single rounds. With 5 loaded, 100 spare and room
        // for 30, the reload takes 25 and leaves 75; with only 10 spare it takes them all and ends
        // at 15.
        gun->magsRemaining = c.spare;
        gun->Reload();
        // Calling Reload directly starts the animation even with a full magazine or no spare
        // rounds; those cases simply move nothing.
        EXPECT_TRUE(gun->reloading);
        // The reload time differs for an empty magazine, so the argument must be worked out from
        // the starting ammunition.
        Seconds(gun->weaponAnim->GetReloadTime(c.ammo == 0) + 0.1f);
        EXPECT_FALSE(gun->reloading);
        EXPECT_EQ(gun->currentAmmo, c.wantAmmo) << c.ammo << " + " << c.spare;
        EXPECT_EQ(gun->magsRemaining, c.wantSpare) << c.ammo << " + " << c.spare;
        EXPECT_EQ(PlayControll::Instance->txtAmmo->text, std::to_string(c.wantAmmo) + "/" + std::to_string(c.size));
    }
}

TEST_F(WeaponsTest, EmptyMagazineWithSpareRoundsReloadsInsteadOfFiring) {
    gun->currentAmmo = 0;
    gun->magsRemaining = 40;
    Hold(true);
    Frames(1);
    EXPECT_TRUE(gun->reloading);
    Hold(false);
}

TEST_F(WeaponsTest, ShellReloadInsertsWhatIsSpareThenBlocksFiringUntilTheStopEnds) {
    gun->reloadStyle = ReloadStyle::BulletByBullet;
    gun->magazineSize = 8;
    gun->currentAmmo = 5;
    gun->magsRemaining = 2;
    WeaponsAnimations& anim = *gun->weaponAnim;
    gun->Reload();
    // Three shells would fit but two are spare, so the wait covers the start and two inserts,
    // ending just inside the closing animation.
    Seconds(anim.GetStartReloadTime() + 2 * anim.GetInsertTime() + 0.05f);
    EXPECT_EQ(gun->currentAmmo, 7);
    EXPECT_EQ(gun->magsRemaining, 0);
    EXPECT_FALSE(gun->reloading);
    // At this point reloading is already false, and nextReloadTime alone holds back the trigger.
    EXPECT_GT(gun->nextReloadTime, engine::Time::time());
    Hold(true);
    Frames(1);
    EXPECT_EQ(gun->currentAmmo, 7);
    Seconds(anim.GetStopReloadTime());
    EXPECT_LT(gun->currentAmmo, 7);
    Hold(false);
}

TEST_F(WeaponsTest, SniperFiresOncePerPressAndReentersTheScopeAfterTheShot) {
    gun->snipe = true;
    gun->fireRate = 0.5f;
    // At a rate of 0.5 s a repeating mode would fire again within this second.
    EXPECT_EQ(ShotsWhileHeld(1), 1);
    EXPECT_FALSE(TouchRotate::Instance->isShoot);

    PlayControll& panel = *PlayControll::Instance;
    Seconds(0.5f);
    panel.Aim();
    ASSERT_TRUE(gun->aiming);
    EXPECT_TRUE(panel.Snipe->activeSelf());
    Hold(true);
    Frames(1);
    EXPECT_FALSE(gun->aiming);
    EXPECT_FALSE(panel.Snipe->activeSelf());
    // The shot drops the scope, and it returns by itself between 0.75 s and 0.85 s later: the rate
    // of 0.5 plus a pause.
    Seconds(gun->fireRate + 0.25f);
    EXPECT_FALSE(gun->aiming);
    Seconds(0.1f);
    EXPECT_TRUE(gun->aiming);
}

TEST_F(WeaponsTest, AimingIsRefusedDuringAReloadAndImpossibleWithTheGrenade) {
    gun->currentAmmo = 1;
    gun->magsRemaining = 30;
    gun->Reload();
    gun->Aim();
    EXPECT_FALSE(gun->aiming);
    EXPECT_FALSE(MoveController::Instance->isAiming());
    manager->Grenade->Aim();
    EXPECT_FALSE(manager->Grenade->aiming);
}

TEST_F(WeaponsTest, SwitchCyclesSlotsAndRefusesWhileSwitchingOrRunning) {
    WeaponBehaviour* first = gun;
    WeaponBehaviour* second = manager->weaponEquipped[1].Get();
    manager->controller->moveState = MoveState::Running;
    manager->Switch();
    // canSwitch tells whether the latest request was accepted, so it can be false while an earlier
    // change is still under way.
    EXPECT_FALSE(manager->canSwitch);
    manager->controller->moveState = MoveState::Idle;
    manager->Switch();
    EXPECT_TRUE(manager->canSwitch);
    EXPECT_EQ(manager->currentWeapon, 1);
    EXPECT_FALSE(first->enabled());
    manager->Switch();
    EXPECT_FALSE(manager->canSwitch);
    // The refused second request must not disturb the first, which still finishes in its normal
    // time.
    Seconds(SwitchTime(*first, *second));
    EXPECT_TRUE(second->enabled());
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_TRUE(manager->ready);
}

TEST_F(WeaponsTest, EmptyGunChangesToTheSlotThatStillHasAmmunition) {
    WeaponBehaviour* other = manager->weaponEquipped[1].Get();
    gun->currentAmmo = gun->magsRemaining = 0;
    Hold(true);
    Frames(1);
    Hold(false);
    EXPECT_EQ(manager->currentWeapon, 1);
    Seconds(SwitchTime(*gun, *other));
    EXPECT_TRUE(other->enabled());

    // With both slots empty there is nothing to change to, so the weapon in hand stays.
    other->currentAmmo = other->magsRemaining = 0;
    Hold(true);
    Seconds(0.5f);
    Hold(false);
    EXPECT_EQ(manager->currentWeapon, 1);
    EXPECT_TRUE(other->enabled());
}

TEST_F(WeaponsTest, GrenadeThrowSpendsTheProfileCountAndBringsTheNextToHand) {
    WeaponBehaviour& grenade = *manager->Grenade;
    ASSERT_EQ(PlayerProxy::Instance->Grenade(), 4);
    // The profile's 4 include the grenade ready to throw, so 3 are spare.
    EXPECT_EQ(grenade.magsRemaining, 3);
    manager->GunSwitchGrenade();
    ASSERT_TRUE(manager->canSwitch);
    EXPECT_FALSE(PlayControll::Instance->btnReload->gameObject().activeSelf());
    Seconds(SwitchTime(*gun, grenade));
    ASSERT_TRUE(manager->GrenadeInHand());
    ASSERT_TRUE(grenade.enabled());

    WeaponsAnimations& anim = *grenade.weaponAnim;
    EXPECT_GT(anim.GetReloadTime(true), 0) << "the next grenade is brought up to the hand, not put there at once";
    Hold(true);
    Frames(1);
    Hold(false);
    EXPECT_EQ(grenade.currentAmmo, 0);
    // The round leaves currentAmmo on the trigger press, but the profile count drops only once the
    // grenade is released, which this wait places by halfway through the throw.
    Seconds(anim.GetPullTime() + anim.GetThrowTime() / 2 + 0.05f);
    EXPECT_EQ(PlayerProxy::Instance->Grenade(), 3);
    int flying = 0;
    // The pool also keeps inactive copies and may hold empty entries, so only active ones count as
    // flying.
    for (const auto& copy : PoolManager::Instance().poolDict.at("Grenade").TemplateList)
        flying += copy && copy->activeSelf();
    EXPECT_EQ(flying, 1);
    Seconds(anim.GetThrowTime() / 2 + anim.GetReloadTime(true) + 0.1f);
    EXPECT_EQ(grenade.currentAmmo, 1);
    EXPECT_EQ(grenade.magsRemaining, 2);
    EXPECT_EQ(PlayControll::Instance->txtGrenade->text, "2");

    manager->Switch();
    EXPECT_TRUE(manager->canSwitch);
    Seconds(SwitchTime(grenade, *gun));
    EXPECT_FALSE(manager->GrenadeInHand());
    EXPECT_TRUE(gun->enabled());
    // Leaving the grenade returns to the gun held before it, not to the next slot.
    EXPECT_EQ(manager->currentWeapon, 0);
    EXPECT_TRUE(PlayControll::Instance->btnReload->gameObject().activeSelf());
}

TEST_F(WeaponsTest, TheLastGrenadeCannotBeTakenFromItsSlot) {
    // Refusal goes with the spare count being zero; the loaded grenade is left untouched.
    manager->Grenade->magsRemaining = 0;
    manager->GunSwitchGrenade();
    EXPECT_FALSE(manager->canSwitch);
    EXPECT_FALSE(manager->GrenadeInHand());
}

}  // namespace
}  // namespace tf::testing
