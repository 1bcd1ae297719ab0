/*
 * Exercises player damage and blast damage inside a loaded "range" scene. HealthTest hits the live
 * player's HealthController through its damage calls and reads the results from the controller,
 * the HUD bar, the audio sources and the camera shake. ExplosionTest places Recorder objects,
 * walls and crates around a centre, sets off an ExplosionScript or an ExplosiveObject and checks
 * who was hurt or pushed. Both work through singletons filled by the scene, so a scene has to be
 * loaded and some time simulated before the objects are used.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vectors.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "player/CameraAnimations.h"
#include "player/DamageBase.h"
#include "player/HealthController.h"
#include "player/Layers.h"
#include "player/MoveController.h"
#include "player/Surface.h"
#include "support/PlayerTestSupport.h"
#include "ui/GamePanel.h"
#include "world/AudioSourceManager.h"
#include "world/ExplosionScript.h"
#include "world/ExplosiveObject.h"
#include "world/PlayerAudioManager.h"

namespace tf::testing {
namespace {

// Stands in a blast as a damage receiver and logs what it gets: the size of damages is the number
// of hits and lastDir the latest direction. A hit not flagged as an explosion fails the test at
// once.
struct Recorder final : DamageBase {
    std::vector<float> damages;
    engine::Vector3 lastDir{0, 0, 0};
    void ApplyDamage(float damage, engine::Vector3 dir, engine::Vector3, engine::Transform*, bool,
                     bool isExplosion) override {
        EXPECT_TRUE(isExplosion);
        damages.push_back(damage);
        lastDir = dir;
    }
};

class HealthTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Load("range");
        // Half a second of simulation lets the player spawn before its controller is fetched.
        Seconds(0.5f);
        health = MoveController::Instance->healthController.Get();
        ASSERT_NE(health, nullptr);
        // Counts how often DieOver is raised, so tests can tell one death from a repeated one.
        health->DieOver.Add([this] { ++deaths; });
        // The range authors no heartbeat sound; any clip shows whether the loop plays.
        health->playerAudioManager->heartSource->clip = engine::AudioClip::Load("reload_insert");
    }
    bool Heartbeat() const { return health->playerAudioManager->heartSource->isPlaying(); }
    float Bar() const { return GamePanel::Instance->imgHp->fillAmount; }

    HealthController* health = nullptr;
    int deaths = 0;
};

// Pins the low-health limit from both sides: 100 - 69 = 31 leaves the warning off, 100 - 70 = 30
// turns it on, so 30 itself counts as low.
TEST_F(HealthTest, LowHealthTurnsOnAtThirtyPercentAndAHitAboveTurnsItOff) {
    health->BulletDamage(69, {0, 0, 1});
    EXPECT_FLOAT_EQ(health->CurrentHP, 31);
    EXPECT_FALSE(Heartbeat());
    EXPECT_FALSE(GamePanel::Instance->startChange);
    EXPECT_EQ(AudioSourceManager::Instance->GameSoundSource->clip->name(), "pain_small");
    // Health is refilled directly so that the next hit lands exactly on the limit instead of
    // adding to the first.
    health->CurrentHP = 100;
    health->BulletDamage(70, {0, 0, 1});
    EXPECT_TRUE(Heartbeat());
    EXPECT_TRUE(GamePanel::Instance->startChange);
    EXPECT_FLOAT_EQ(Bar(), 0.3f);
    EXPECT_TRUE(GamePanel::Instance->HitDir->activeSelf());
    health->CurrentHP = 100;
    // The heartbeat is still on from the hit before. This one leaves 90, above the limit, and must
    // switch both the loop and the bar's pulse off.
    health->MeleeDamage(10, {0, 0, 1});
    EXPECT_FALSE(Heartbeat());
    EXPECT_FALSE(GamePanel::Instance->startChange);
}

TEST_F(HealthTest, DeathIsRaisedOnceAndLaterHitsChangeNothing) {
    health->BulletDamage(40, {1, 0, 0});
    // Silences the pain sound of the first hit, so anything playing after the next one could only
    // come from the killing hit, which is expected to make no such sound.
    AudioSourceManager::Instance->GameSoundSource->Stop();
    // 100 - 40 - 60 is exactly 0, which already counts as death.
    health->BulletDamage(60, {1, 0, 0});
    EXPECT_EQ(deaths, 1);
    EXPECT_FLOAT_EQ(health->CurrentHP, 0);
    EXPECT_FALSE(AudioSourceManager::Instance->GameSoundSource->isPlaying());
    // Two different damage routes are tried on the dead player; neither may raise DieOver again or
    // move health below 0.
    health->FallDamage(500, {1, 0, 0});
    health->BulletDamage(10, {1, 0, 0});
    EXPECT_EQ(deaths, 1);
    EXPECT_FLOAT_EQ(health->CurrentHP, 0);
    EXPECT_FLOAT_EQ(Bar(), 0);
}

TEST_F(HealthTest, OverkillLeavesTheBarEmptyNotNegative) {
    // 250 damage against 100 health would give a fill of -1.5 if it were passed on unclamped.
    health->BulletDamage(250, {0, 0, 1});
    EXPECT_EQ(deaths, 1);
    EXPECT_FLOAT_EQ(Bar(), 0);
}

TEST_F(HealthTest, ExplosionHitShakesTheCameraByAHundredTimesItsIntensity) {
    CameraAnimations& camera = *health->cameraAnim;
    // An intensity of 1 becomes a startAmount of 100, while the 20 damage is taken off health as
    // it is.
    health->ExplosionDamage(20, 1, {0, 0, 1});
    EXPECT_FLOAT_EQ(health->CurrentHP, 80);
    EXPECT_TRUE(camera.isRunning);
    EXPECT_FLOAT_EQ(camera.startAmount, 100);
    EXPECT_FLOAT_EQ(camera.startDuration, 1);
    // The shake outlives its startDuration of 1: it still runs after 1.2 seconds and has ended by
    // 1.8, so the duration is not a hard cut-off.
    Seconds(1.2f);
    EXPECT_TRUE(camera.isRunning);
    Seconds(0.6f);
    EXPECT_FALSE(camera.isRunning);
    EXPECT_LT(camera.shakeDuration, 0.01f);
}

TEST_F(HealthTest, ProbeBelowReportsTheGroundOrItsFullReach) {
    EXPECT_NEAR(health->CheckDistanceBelow(), 0.5f, 0.1f);
    health->transform().SetPosition({0, 200, 0});
    // The player was moved by hand and no frame runs before the probe, so physics must be given
    // the new position first. From a height of 200 nothing is in reach and the result is the full
    // 50.
    engine::PhysicsWorld::Of(*world).SyncTransforms();
    EXPECT_FLOAT_EQ(health->CheckDistanceBelow(), 50);
}

class ExplosionTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Load("range");
        Seconds(0.5f);
        center = {0, 1, -20};
    }
    // Builds a small target with a 0.2 radius collider. The layer is the caller's choice because
    // the blast treats receivers differently by layer.
    Recorder& Receiver(engine::Vector3 at, int layer) {
        engine::Object& o = world->CreateObject("Receiver");
        o.SetLayer(layer);
        o.transform().SetPosition(at);
        auto* r = o.AddComponent<Recorder>();
        o.AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
        o.AddComponent<Surface>();
        return *r;
    }
    ExplosionScript& Blast(float radius, float damage) {
        engine::Object& o = world->CreateObject("Blast");
        // The object stays inactive while its fields are filled in, and is returned that way. The
        // caller starts the blast with SetActive(true), once everything else is in place.
        o.SetActive(false);
        o.transform().SetPosition(center);
        auto* e = o.AddComponent<ExplosionScript>();
        e->explosionRadius = radius;
        e->explosionDamage = damage;
        // Default is in the mask on purpose: a receiver on that layer is found by the blast and
        // must still get no damage.
        e->layerMask =
            (1u << Layers::Default) | (1u << Layers::Player) | (1u << Layers::EnemyHitBox) | (1u << Layers::Damageable);
        return *e;
    }
    engine::Vector3 center;
};

TEST_F(ExplosionTest, DamagesWithinReachByLayerAndAlwaysTwentyToThePlayer) {
    // Both offsets lie inside the radius of 5, yet 4.4 is hurt and 4.6 is not. Damage is therefore
    // expected to end between them, short of explosionRadius.
    Recorder& near = Receiver(center + engine::Vector3(4.4f, 0, 0), Layers::Damageable);
    Recorder& far = Receiver(center + engine::Vector3(-4.6f, 0, 0), Layers::Damageable);
    Recorder& enemy = Receiver(center + engine::Vector3(0, 0, 2), Layers::EnemyHitBox);
    Recorder& other = Receiver(center + engine::Vector3(0, 0, -2), Layers::Default);
    HealthController& player = *MoveController::Instance->healthController;
    // The player stands about 3.5 units away (2.5 along two axes), well within reach.
    MoveController::Instance->transform().SetPosition(center + engine::Vector3(2.5f, 0, 2.5f));
    Seconds(0.2f);
    ExplosionScript& blast = Blast(5, 10);
    blast.gameObject().SetActive(true);
    Frames(2);
    ASSERT_EQ(near.damages.size(), 1u);
    EXPECT_FLOAT_EQ(near.damages[0], 10);
    // Direction depends on the layer: a Damageable receiver gets a zero vector, while the enemy
    // hit box at z +2 gets z -2, the unnormalised offset from receiver to blast.
    EXPECT_EQ(near.lastDir, engine::Vector3(0, 0, 0));
    EXPECT_TRUE(far.damages.empty());
    ASSERT_EQ(enemy.damages.size(), 1u);
    EXPECT_NEAR(enemy.lastDir.z, -2, 1e-3f);
    EXPECT_TRUE(other.damages.empty());
    // The blast was set to 10 damage, but the player loses a fixed 20.
    EXPECT_NEAR(player.CurrentHP, 80, 1e-3f);
    Seconds(1.1f);
    EXPECT_TRUE(blast.gameObject().activeSelf());  // not a pool copy: nothing takes it back
}

TEST_F(ExplosionTest, WallsShieldFromDamageAndOnlyTheGrenadeSparesBodiesBehindThem) {
    auto wall = [&](engine::Vector3 at) {
        engine::Object& w = world->CreateObject("Wall");
        w.transform().SetPosition(at);
        w.AddComponent<engine::BoxCollider>()->SetSize({0.3f, 4, 4});
    };
    // Gravity is off, so any speed a crate picks up comes from a blast and not from falling.
    auto crate = [&](engine::Vector3 at) -> engine::Rigidbody& {
        engine::Object& c = world->CreateObject("Crate");
        c.transform().SetPosition(at);
        c.AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        auto* rb = c.AddComponent<engine::Rigidbody>();
        rb->SetUseGravity(false);
        return *rb;
    };
    // The wall spans z -2 to 2 at x 1.5. The line from the centre to the crate at (3, 0, 1)
    // crosses it at z 0.5, so receiver and crate are both covered.
    wall(center + engine::Vector3(1.5f, 0, 0));
    Recorder& hidden = Receiver(center + engine::Vector3(3, 0, 0), Layers::Damageable);
    engine::Rigidbody& pushed = crate(center + engine::Vector3(3, 0, 1));
    Seconds(0.1f);
    Blast(5, 10).gameObject().SetActive(true);
    Frames(3);
    // ExplosionScript lets the wall stop damage but not the push: the crate behind it still moves
    // away along x.
    EXPECT_TRUE(hidden.damages.empty());
    EXPECT_GT(pushed.velocity().x, 0.1f);

    // The second half moves 20 units off, out of reach of the first blast and its wall.
    center = {0, 1, -40};
    wall(center + engine::Vector3(1.5f, 0, 0));
    engine::Rigidbody& spared = crate(center + engine::Vector3(3, 0, 1));
    engine::Object& g = world->CreateObject("Grenade");
    g.SetActive(false);
    g.transform().SetPosition(center);
    auto* grenade = g.AddComponent<ExplosiveObject>();
    grenade->damageDelay = 0.1f;
    // Every layer can be blasted here, so the crate is not spared by its layer; the wall on the
    // obstruction mask is what covers it.
    grenade->blastMask = engine::kAllLayers;
    grenade->obstructionMask = 1u << Layers::Default;
    Seconds(0.1f);
    g.SetActive(true);
    // Runs past the 0.1 second fuse, after which the grenade has switched its own object off.
    Seconds(0.3f);
    EXPECT_FALSE(g.activeSelf());
    EXPECT_NEAR(engine::Magnitude(spared.velocity()), 0, 1e-3f);
}

TEST_F(ExplosionTest, PlayerBesideHisGrenadeTakesTwentyAndAFuseCutShortDoesNothing) {
    HealthController& player = *MoveController::Instance->healthController;
    const engine::Vector3 at = MoveController::Instance->transform().position() + engine::Vector3(3, 0, 0);
    engine::Object& g = world->CreateObject("Grenade");
    g.SetActive(false);
    g.transform().SetPosition(at);
    auto* grenade = g.AddComponent<ExplosiveObject>();
    grenade->damageDelay = 0.5f;
    grenade->blastMask = 1u << Layers::Player;
    g.SetActive(true);
    // Switching the grenade off at 0.3 of its 0.5 second fuse must cancel it. The next 0.5 seconds
    // carry the clock past the moment it would have gone off.
    Seconds(0.3f);
    g.SetActive(false);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(player.CurrentHP, 100);
    g.SetActive(true);
    // Enabled again, the grenade gets 0.6 seconds, enough for a whole new fuse, and then takes 20
    // from the untouched 100.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(player.CurrentHP, 80);
}

}  // namespace
}  // namespace tf::testing
