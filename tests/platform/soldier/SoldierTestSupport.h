#pragma once

#include "app/GameSoldierLink.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/soldier/SoldierBrain.h"
#include "platform/soldier/SoldierGun.h"
#include "platform/soldier/SoldierHealth.h"
#include "platform/soldier/SoldierTarget.h"
#include "player/HealthController.h"
#include "support/GameFixture.h"
#include "world/PoolManager.h"

#include <string>

namespace tf::testing {

// A battle ground built in the test: a 60 x 60 floor under one navigation surface that takes in
// its walls, the real soldier templates of the content, and a stand-in for the player (a capsule
// on the player's layer with the player's health and a registered target of team 1). Headless at
// 60 frames per second, with the game's link, sounds from the menu scene and seeded randomness.
class SoldierFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        app::WireSoldierKit();
        engine::Random::InitState(20240611);
        audio = &world->AddSystem(engine::AudioSystem::CreateForRun(true));
        ASSERT_TRUE(world->LoadSceneNow("Menu"));
        PoolManager::Instance().InitAllPool();
        map = &world->CreateObject("Map");
        auto* surface = map->AddComponent<engine::NavMeshSurface>();
        surface->settings.cellSize = 0.2f;
        surface->settings.tileSize = 48;
        Block("Floor", {0, -0.5f, 0}, {60, 1, 60});
    }
    void TearDown() override {
        // Templates that fail to load, or soldiers missing a part, say so in the log.
        for (const auto& e : log.Entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.message;
        app::GameSoldierLink::Instance().headShotCounter = nullptr;
        GameFixture::TearDown();
    }

    // A static box of the map (a wall, a low wall, the floor).
    engine::Object& Block(const std::string& name, const engine::Vector3& center, const engine::Vector3& size) {
        engine::Object& o = world->CreateObject(name, map);
        o.transform().SetPosition(center);
        o.AddComponent<engine::BoxCollider>()->SetSize(size);
        return o;
    }

    // The player's stand-in: standing on the floor, aimed at 1.5 above its feet.
    engine::Object& Player(const engine::Vector3& at, bool registered = true) {
        engine::Object& o = world->CreateObject("Player");
        o.SetTag("Player");
        o.SetLayer(9);
        o.transform().SetPosition(at);
        auto* capsule = o.AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.4f);
        capsule->SetHeight(1.8f);
        capsule->SetCenter({0, 0.9f, 0});
        playerHealth = o.AddComponent<HealthController>();
        engine::Object& sight = world->CreateObject("Sight", &o);
        sight.transform().SetLocalPosition({0, 1.5f, 0});
        playerTarget = o.AddComponent<SoldierTarget>();
        playerTarget->teamId = 1;
        playerTarget->sightPoint = &sight.transform();
        if (registered) playerTarget->Register();
        return o;
    }

    // A soldier from its content template, facing along yaw (degrees about the vertical).
    SoldierBrain& Soldier(const std::string& templateName, const engine::Vector3& at, float yaw = 0) {
        engine::Object* proto = content->LoadTemplate(templateName);
        EXPECT_NE(proto, nullptr) << templateName;
        engine::Object& o = world->Instantiate(*proto, at, engine::Euler(0, yaw, 0));
        return *o.GetComponent<SoldierBrain>();
    }

    // Steps the world; stops early, true, once done() holds.
    template <typename F>
    bool RunUntil(float seconds, F done) {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            world->Step(1.0f / 60.0f);
        }
        return done();
    }
    void Run(float seconds) {
        RunUntil(seconds, [] { return false; });
    }

    engine::RecordingAudioBackend& sounds() { return *audio->recording(); }
    int PlaysOf(std::string_view clip) {
        int n = 0;
        for (const auto& e : sounds().events())
            if (e.kind == engine::RecordingAudioBackend::Event::Play && e.clip == clip) ++n;
        return n;
    }

    engine::LogCapture log;
    engine::AudioSystem* audio = nullptr;
    engine::Object* map = nullptr;
    HealthController* playerHealth = nullptr;
    SoldierTarget* playerTarget = nullptr;
};

inline float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace tf::testing
