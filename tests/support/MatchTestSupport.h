#pragma once

#include "app/MatchWiring.h"
#include "core/GameMgr.h"
#include "core/GameRoot.h"
#include "core/Map.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"
#include "platform/soldier/SoldierBrain.h"
#include "platform/soldier/SoldierHealth.h"
#include "platform/soldier/SoldierTarget.h"
#include "player/HealthController.h"
#include "support/GameFixture.h"

#include <string>
#include <string_view>
#include <vector>

namespace tf::testing {

// The game as it runs: the menu first, then the battle of a map (0 unless named) in the chosen mode and level,
// headless at 60 frames per second with the UI, input, recorded sound and the soldier kit's link.
class BattleFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        app::WireMatch();
        engine::Random::InitState(20251223);
        engine::Input::Reset();
        engine::Input::SetWindowSize({854, 480});
        engine::PhysicsWorld::Of(*world);
        audio = &world->AddSystem(engine::AudioSystem::CreateForRun(true));
        world->AddSystem(std::make_unique<engine::UiSystem>(*world));
        world->AddSystem(std::make_unique<engine::InputSystem>());
        ASSERT_TRUE(world->LoadSceneNow("Menu"));
        Frames(1);
    }
    void TearDown() override {
        GameFixture::TearDown();
        engine::Input::Reset();
    }

    // Chooses the mission in the catalogue as the mission panel does and opens its battle.
    void StartBattle(int level, GameMode mode = GameMode::Kill, int mapId = 0) {
        Map& map = *MapProxy::Instance->MapList[static_cast<std::size_t>(mapId)];
        MapProxy::Instance->currentMap = &map;
        map.SetGameMode(static_cast<int>(mode));
        map.CurrentLevel(level);
        ASSERT_TRUE(world->LoadSceneNow(std::to_string(mapId)));
        Frames(1);
        ASSERT_TRUE(GameMgr::Instance);
        ASSERT_TRUE(GameMgr::Instance->gameControll);
    }
    GameControll& match() { return *GameMgr::Instance->gameControll; }
    HealthController& playerHealth() { return *GameMgr::Instance->healthController; }
    engine::Transform& playerTransform() { return match().player->transform(); }

    // The living enemy soldiers.
    std::vector<SoldierBrain*> Enemies() {
        std::vector<SoldierBrain*> out;
        for (SoldierBrain* b : world->FindObjectsOfType<SoldierBrain>())
            if (b->health().alive() && b->target().teamId != GameControll::kPlayerTeam) out.push_back(b);
        return out;
    }
    // The player's bullet, as the weapons deal it.
    void Shoot(SoldierBrain& soldier, float damage) {
        const engine::Vector3 from = playerTransform().position();
        soldier.health().ApplyDamage(damage, soldier.transform().position() - from, from, &playerTransform(), true,
                                     false);
    }
    void Kill(SoldierBrain& soldier) { Shoot(soldier, 1e6f); }
    void KillAll() {
        for (SoldierBrain* b : Enemies()) Kill(*b);
    }
    // Keeps the soldiers from ending a test by killing the player.
    void Invulnerable() { playerHealth().CurrentHP = playerHealth().maxHP = 1e9f; }

    int PlaysOf(std::string_view clip) {
        int n = 0;
        for (const auto& e : audio->recording()->events())
            if (e.kind == engine::RecordingAudioBackend::Event::Play && e.clip == clip) ++n;
        return n;
    }

    engine::AudioSystem* audio = nullptr;
};

}  // namespace tf::testing
