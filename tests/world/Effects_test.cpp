#include "app/GameSoldierLink.h"
#include "engine/core/Object.h"
#include "engine/math/Vectors.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "platform/soldier/SoldierGun.h"
#include "player/Surface.h"
#include "support/PlayerTestSupport.h"

#include <glm/geometric.hpp>

namespace tf::testing {
namespace {

using engine::Vector3;

// Shots and blasts in the firing range, and the pooled effects they show.
class EffectsTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        app::WireSoldierKit();
        Load("range");
        Seconds(0.5f);
    }
    void TearDown() override {
        engine::QualitySettings::SetLevel(engine::QualityLevel::High);
        PlayerFixture::TearDown();
    }

    // The pool's copies that show now.
    std::vector<engine::Object*> Showing(const std::string& pool) const {
        std::vector<engine::Object*> out;
        for (const auto& copy : PoolManager::Instance().poolDict.at(pool).TemplateList)
            if (copy && copy->activeSelf()) out.push_back(copy.Get());
        return out;
    }
    // A slab of the surface standing high above the range, its face toward -Z.
    void Slab(SurfaceType type, const Vector3& centre) {
        engine::Object& slab = world->CreateObject("Slab");
        slab.transform().SetPosition(centre);
        slab.AddComponent<engine::BoxCollider>()->SetSize({2, 2, 0.2f});
        slab.AddComponent<Surface>()->surface = {{type}};
    }
    // A soldier's gun that shoots exactly where it aims.
    SoldierGun& Gun(const Vector3& at) {
        engine::Object& shooter = world->CreateObject("Shooter");
        shooter.transform().SetPosition(at);
        auto& gun = *shooter.AddComponent<SoldierGun>();
        gun.baseSpread = gun.spreadPerUnit = gun.maxSpread = 0;
        Frames(1);
        return gun;
    }
    static int Emitted(const engine::Object& effect, const std::string& child) {
        const engine::Transform* t = effect.transform().Find(child);
        return t ? t->gameObject().GetComponent<engine::ParticleSystem>()->particleCount() : -1;
    }
};

TEST_F(EffectsTest, AShotFlashesWithALightAndEachSurfaceThrowsUpItsOwnImpact) {
    struct Case {
        SurfaceType surface;
        const char* pool;
        const char* impact;  // the first of the impact's particle systems
    };
    const Case cases[] = {
        {SurfaceType::Concrete, "BulletMarkConcrete", "Puff0"}, {SurfaceType::Dirt, "BulletMarkDirt", "Puff0"},
        {SurfaceType::Metal, "BulletMarkMetal", "Sparks0"},     {SurfaceType::Wood, "BulletMarkWood", "Splinters0"},
        {SurfaceType::Water, "BulletMarkWater", "Splash0"},     {SurfaceType::Glass, "BulletMarkGlass", "Shards0"},
        {SurfaceType::Blood, "BulletMarkBlood", "Blood0"},
    };
    float x = -12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pool);
        x += 4;
        Slab(c.surface, {x, 6, 10});
        SoldierGun& gun = Gun({x, 6, 4});
        ASSERT_TRUE(gun.Fire({x, 6, 10}));
        Frames(1);

        const auto flashes = Showing(app::GameSoldierLink::kMuzzleFlashPool);
        ASSERT_EQ(flashes.size(), 1u);
        const auto* light = flashes[0]->GetComponent<engine::Light>();
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(light->kind, engine::LightKind::Point);
        EXPECT_GT(light->currentIntensity(), 0);

        const auto impacts = Showing(c.pool);
        ASSERT_EQ(impacts.size(), 1u);
        EXPECT_GT(Emitted(*impacts[0], c.impact), 0);
        // It sprays off the face that was hit, not along it.
        const engine::Transform* spray = impacts[0]->transform().Find(c.impact);
        EXPECT_GT(glm::dot(spray->forward(), Vector3(0, 0, -1)), 0.99f);

        Seconds(0.2f);
        EXPECT_TRUE(Showing(app::GameSoldierLink::kMuzzleFlashPool).empty());
    }
}

TEST_F(EffectsTest, LowerQualityThinsTheImpactsOut) {
    Slab(SurfaceType::Concrete, {0, 6, 10});
    SoldierGun& gun = Gun({0, 6, 4});
    std::vector<int> counts;
    for (auto level : {engine::QualityLevel::High, engine::QualityLevel::Low}) {
        engine::QualitySettings::SetLevel(level);
        for (engine::Object* old : Showing("BulletMarkConcrete")) old->SetActive(false);
        Seconds(1.5f);  // past the burst's pause
        ASSERT_TRUE(gun.Fire({0, 6, 10}));
        Frames(1);
        const auto impacts = Showing("BulletMarkConcrete");
        ASSERT_EQ(impacts.size(), 1u);
        counts.push_back(Emitted(*impacts[0], "Puff0"));
    }
    EXPECT_GT(counts[1], 0);
    EXPECT_LT(counts[1], counts[0]);
}

TEST_F(EffectsTest, AnExplosionShowsFireSmokeDebrisAndAFlashAndScorchesTheGroundBelow) {
    for (const std::string pool : {"Explosion", "ExplosionPlay", "ExplosionTank"}) {
        SCOPED_TRACE(pool);
        for (engine::Object* old : Showing("ExplosionAftermath")) old->SetActive(false);
        // A metre above the range's floor, whose top lies at 0.
        engine::Object* blast = PoolManager::Instance().GetObject(pool, {0, 1, 12}, engine::Quaternion(1, 0, 0, 0));
        ASSERT_NE(blast, nullptr);
        blast->SetActive(true);
        Frames(2);
        const engine::Object& fx = blast->transform().Find("ExplosionFx")->gameObject();
        EXPECT_GT(Emitted(fx, "Fireball"), 0);
        const auto* flash = fx.transform().Find("Flash")->gameObject().GetComponent<engine::Light>();
        EXPECT_GT(flash->currentIntensity(), 0);
        const auto aftermaths = Showing("ExplosionAftermath");
        ASSERT_EQ(aftermaths.size(), 1u);
        const engine::Object& aftermath = *aftermaths[0];
        EXPECT_LT(engine::Distance(aftermath.transform().position(), Vector3(0, 1, 12)), 1e-3f);
        for (const char* part : {"Debris0", "Debris1"}) EXPECT_GT(Emitted(aftermath, part), 0) << part;
        // The smoke follows once the fireball has grown.
        Seconds(0.3f);
        EXPECT_GT(Emitted(aftermath, "Smoke0"), 0);

        const auto scorches = Showing("Scorch");
        ASSERT_FALSE(scorches.empty());
        const engine::Transform& scorch = scorches.back()->transform();
        EXPECT_NEAR(scorch.position().y, 0, 1e-3f);
        EXPECT_NEAR(scorch.position().z, 12, 1e-3f);
        EXPECT_GT(glm::dot(scorch.up(), Vector3(0, 1, 0)), 0.999f);

        // The blast goes back to its pool; its smoke drifts on for seconds and then goes back to
        // its own, while the scorch stays on the ground.
        Seconds(1.5f);
        EXPECT_FALSE(blast->activeSelf());
        EXPECT_EQ(flash->currentIntensity(), 0);
        EXPECT_TRUE(aftermath.activeSelf());
        EXPECT_GT(Emitted(aftermath, "Smoke0"), 0);
        Seconds(3.5f);
        EXPECT_FALSE(aftermath.activeSelf());
        EXPECT_TRUE(scorches.back()->activeSelf());
    }
}

// A grenade goes off where it lies: the fire billows up out of the ground, the bright middle of
// every flame above it for the whole life of the fireball.
TEST_F(EffectsTest, TheFireballOfABlastOnTheGroundStaysAboveIt) {
    engine::Object* blast = PoolManager::Instance().GetObject("ExplosionPlay", {0, 0.08f, 12}, engine::Quaternion(1, 0, 0, 0));
    ASSERT_NE(blast, nullptr);
    blast->SetActive(true);
    const auto* fire = blast->transform().Find("ExplosionFx/Fireball")->gameObject().GetComponent<engine::ParticleSystem>();
    float lowest = 1e9f;
    int seen = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        for (const engine::Particle& p : fire->particles()) {
            lowest = std::min(lowest, fire->WorldPosition(p).y - p.size * 0.25f);
            ++seen;
        }
    }
    ASSERT_GT(seen, 0);
    EXPECT_GT(lowest, 0.0f);
}

}  // namespace
}  // namespace tf::testing
