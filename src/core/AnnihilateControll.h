#pragma once

#include "core/GameControll.h"
#include "engine/core/Routine.h"

namespace tf {

// Kill mode: waves of at most onceSpawnNum soldiers until enemyNum are dead. The first wave
// waits idle for the player's first hit, except one sentry that wakes after two seconds.
class AnnihilateControll final : public GameControll {
public:
    static constexpr float kSentryWakeDelay = 2;

    AnnihilateControll(engine::Handle<engine::Object> playerTemplate, std::vector<engine::Handle<engine::Object>> ai2);

    int onceSpawnNum = 4;
    int enemyIndex = 1;

    void GameStartLoadAI() override;
    void PlayingSpawn() override;
    // Wins once enemyNum soldiers are dead, unless the match has already ended.
    void GameWin() override;
    void AiDeth(bool isPlayerkilled, int team);
    void SpawnEnemy(int num);
    engine::Routine EnemyAwke(engine::Handle<SoldierBrain> bs);
};

}  // namespace tf
