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
    // The most tanks one refill brings.
    static constexpr int kTankRefill = 2;

    // The tanks to destroy come from the current level (TankNumFor); without a tank template
    // the match counts none.
    AshoreControll(engine::Handle<engine::Object> playerTemplate, engine::Handle<engine::Object> tank,
                   std::vector<engine::Handle<engine::Object>> ai2);

    // Tanks per match at a level: 1 up to level 5, 3 up to 10, 4 up to 15, then 5.
    static int TankNumFor(int level);

    engine::Handle<engine::Object> tankTemplate;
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
    // Up to num tanks at the level's tank points (one fewer than the points when it has no
    // more than num), each reporting its death through TankDie.
    void SpawnEnemyTank(int num);
    engine::Routine EnemyAwke(std::vector<engine::Handle<SoldierBrain>> list);

private:
    // The kill label, the win and the wave banner after any death.
    void CountDeath();
    bool AllDestroyed() const { return killedNum >= enemyNum && killedTankNum >= tankNum; }
};

}  // namespace tf
