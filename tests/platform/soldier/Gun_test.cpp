// A soldier's shots and grenades, fired by the test (the brain is switched off).
#include "SoldierTestSupport.h"

#include "engine/core/Content.h"
#include "world/BulletPool.h"

namespace tf::testing {
namespace {

class GunTest : public SoldierFixture {
protected:
    // A soldier at the origin facing +Z whose gun the test fires; every frame may fire.
    SoldierGun& StillGun(const char* templateName = "EnemyRifleman") {
        SoldierBrain& soldier = Soldier(templateName, {0, 0, 0});
        soldier.SetEnabled(false);
        SoldierGun& gun = soldier.gun();
        gun.shotInterval = 0;
        gun.burstPauseMin = gun.burstPauseMax = 0;
        gun.reloadTime = 0;
        return gun;
    }
    void AddBulletPool() {
        engine::Object& o = world->CreateObject("BulletPool");
        // The object stays inactive while the pool is added and its fields are set, so whatever
        // the pool does on becoming active already finds its template and size.
        o.SetActive(false);
        auto* pool = o.AddComponent<BulletPool>();
        pool->bullet = engine::Resources::LoadTemplate("Tracer");
        pool->maxBulletNum = 8;
        o.SetActive(true);
    }
};

TEST_F(GunTest, ShotsHurtThePlayerThroughItsHealthAndMissMoreFarAway) {
    AddBulletPool();
    constexpr int kShots = 300;
    float hitRate[2] = {0, 0};
    const float distances[2] = {8, 45};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(distances[i]);
        engine::Object& player = Player({0, 0, distances[i]});
        // Enough health to outlast all the shots: a player that died partway would stop losing
        // health and spoil the count.
        playerHealth->maxHP = playerHealth->CurrentHP = 1e6f;
        SoldierGun& gun = StillGun();
        Run(0.1f);
        int fired = 0;
        for (int shot = 0; shot < kShots; ++shot) {
            fired += gun.Fire(playerTarget->AimPoint()) ? 1 : 0;
            // Run truncates seconds times 60 to whole frames, so this is exactly one step per
            // shot.
            Run(1.0f / 60);
        }
        EXPECT_EQ(fired, kShots);
        const float lost = 1e6f - playerHealth->CurrentHP;
        // Hits are not counted directly but derived from lost health, which works only if each hit
        // costs exactly the gun's damage. The check below would show a fraction otherwise.
        const float hits = lost / gun.damage;
        EXPECT_NEAR(hits, std::round(hits), 1e-3f);  // whole shots of the gun's damage
        hitRate[i] = hits / kShots;
        world->Destroy(player);
        world->Destroy(gun.gameObject());
        Run(0.1f);
    }
    // Of 300 shots, more than 270 must hit at 8 units, and between 1 and 104 at 45.
    EXPECT_GT(hitRate[0], 0.9f);
    EXPECT_GT(hitRate[1], 0.0f);
    EXPECT_LT(hitRate[1], 0.35f);
    EXPECT_GT(StillGun().SpreadAt(45), StillGun().SpreadAt(8));
}

TEST_F(GunTest, AShotLeavesATracerTowardWhatItHit) {
    AddBulletPool();
    Player({0, 0, 10});
    SoldierGun& gun = StillGun();
    // Without spread the shot follows the aim exactly, so one shot is a certain hit and the
    // tracer's direction can be checked.
    gun.baseSpread = gun.spreadPerUnit = 0;
    Run(0.1f);
    ASSERT_TRUE(gun.Fire(playerTarget->AimPoint()));
    int flying = 0;
    for (const auto& tracer : BulletPool::Instance->bulletList)
        if (tracer && tracer->activeSelf()) {
            ++flying;
            // No frame has run since Fire, so the tracer must still be at the muzzle. A forward z
            // above 0.99 keeps it within about 8 degrees of +Z.
            EXPECT_LT(engine::Distance(tracer->transform().position(), gun.MuzzlePosition()), 0.5f);
            EXPECT_GT(tracer->transform().forward().z, 0.99f);
        }
    EXPECT_EQ(flying, 1);
    EXPECT_NEAR(playerHealth->CurrentHP, 100 - gun.damage, 1e-4f);
}

TEST_F(GunTest, AMagazineEmptiesInBurstsAndReloads) {
    Player({0, 0, 10});
    SoldierBrain& soldier = Soldier("EnemyRifleman", {0, 0, 0});
    soldier.SetEnabled(false);
    SoldierGun& gun = soldier.gun();
    // Six rounds in bursts of three make exactly two bursts per magazine, so the second burst also
    // triggers the reload.
    gun.magazineSize = 6;
    gun.burstMin = gun.burstMax = 3;
    Run(0.1f);
    // Bursts of three: three shots at the shot interval, then a pause.
    int fired = 0;
    for (int frame = 0; frame < 60 && fired < 3; ++frame) {
        fired += gun.Fire(playerTarget->AimPoint()) ? 1 : 0;
        Run(1.0f / 60);
    }
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(gun.Fire(playerTarget->AimPoint()));
    // The longest possible pause, so the next burst is due whatever pause the gun picked.
    Run(gun.burstPauseMax);
    for (int frame = 0; frame < 60 && fired < 6; ++frame) {
        fired += gun.Fire(playerTarget->AimPoint()) ? 1 : 0;
        Run(1.0f / 60);
    }
    EXPECT_EQ(fired, 6);
    EXPECT_TRUE(gun.reloading());
    // Stops short of the reload's end, where Fire must still refuse. The 0.3 s run below then
    // carries it past the end, and the first shot leaves 5 of 6 rounds.
    Run(gun.reloadTime - 0.2f);
    EXPECT_FALSE(gun.Fire(playerTarget->AimPoint()));
    Run(0.3f);
    EXPECT_TRUE(gun.Fire(playerTarget->AimPoint()));
    EXPECT_EQ(gun.ammo(), 5);
}

TEST_F(GunTest, AGrenadeFromThePoolGoesOffThroughAPooledExplosion) {
    Player({0, 0, 12});
    SoldierGun& gun = StillGun();
    Run(0.1f);
    ASSERT_TRUE(gun.ThrowGrenade({0, 0, 12}));
    EXPECT_FALSE(gun.ThrowGrenade({0, 0, 12}));  // the cooldown
    auto& pools = PoolManager::Instance();
    // One entry shows that the refused second throw took nothing from the pool.
    ASSERT_EQ(pools.poolDict.at("GrenadeEnemy").TemplateList.size(), 1u);
    engine::Object* grenade = pools.poolDict.at("GrenadeEnemy").TemplateList[0].Get();
    ASSERT_NE(grenade, nullptr);
    EXPECT_TRUE(grenade->activeSelf());
    EXPECT_TRUE(pools.poolDict.at("Explosion").TemplateList.empty());

    Run(2.0f);
    // It flew to about where it was thrown and lies there, fuse burning.
    EXPECT_LT(FlatDistance(grenade->transform().position(), {0, 0, 12}), 2.5f);
    EXPECT_TRUE(grenade->activeSelf());
    // The fuse must run out between 2.0 and 2.6 s after the throw.
    Run(0.6f);
    // The grenade is switched off rather than destroyed, so its last position can still be
    // compared with the explosion's below.
    EXPECT_FALSE(grenade->activeSelf());
    ASSERT_EQ(pools.poolDict.at("Explosion").TemplateList.size(), 1u);
    engine::Object* explosion = pools.poolDict.at("Explosion").TemplateList[0].Get();
    ASSERT_NE(explosion, nullptr);
    EXPECT_TRUE(explosion->activeSelf());
    EXPECT_LT(engine::Distance(explosion->transform().position(), grenade->transform().position()), 0.01f);
    Run(0.1f);
    // The explosion does the damage: the player's share of any blast.
    EXPECT_FLOAT_EQ(playerHealth->CurrentHP, 80);
}

}  // namespace
}  // namespace tf::testing
