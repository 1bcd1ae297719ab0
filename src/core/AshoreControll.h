#pragma once

#include "core/GameControll.h"
#include "engine/core/Routine.h"

#include <vector>

namespace tf {

// Ashore mode: Kill mode with waves of up to onceSpawnNum soldiers, a first wave of berserkers
// that all attack after two seconds, and enemy tanks. The player wins when every soldier and
// every tank is destroyed; a wave ends only when neither a soldier nor a tank is alive.
class AshoreControll final : public GameControll {
public:
    static constexpr float kWaveWakeDelay = 2;

    // tankNum is the number of tanks the match must destroy; the tanks report their deaths
    // through TankDie.
    AshoreControll(engine::Handle<engine::Object> playerTemplate, std::vector<engine::Handle<engine::Object>> ai2,
                   int tankNum);

    int onceSpawnNum = 8;
    int enemyIndex = 1;
    int tankNum = 0;
    int currentTankLive = 0;
    int killedTankNum = 0;

    void GameStartLoadAI() override;
    void PlayingSpawn() override;
    // Wins once every soldier and every tank is destroyed, unless the match has already ended.
    void GameWin() override;
    void AiDeth(bool isPlayerkilled, int team);
    void TankDie(bool isPlayerKilled, int team);
    void SpawnEnemy(int num);
    engine::Routine EnemyAwke(std::vector<engine::Handle<SoldierBrain>> list);

private:
    // The kill label, the win and the wave banner after any death.
    void CountDeath();
    bool AllDestroyed() const { return killedNum >= enemyNum && killedTankNum >= tankNum; }
};

}  // namespace tf
