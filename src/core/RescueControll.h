#pragma once

#include "core/GameControll.h"

namespace tf {

class Hostage;

// Rescue mode: a hostage kneels guarded by two berserkers among idle soldiers. The player must
// reach the hostage, who then follows, and kill enemyNum soldiers: those placed at the start
// and one reinforcement per death until enemyNum have come. The win comes with whichever of
// the two happens last; the hostage's death is a loss.
class RescueControll final : public GameControll {
public:
    // The guards stand at these entries of the layout's HostageList, the hostage at entry 0.
    static constexpr int kGuards = 2;

    RescueControll(engine::Handle<engine::Object> playerTemplate, std::vector<engine::Handle<engine::Object>> ai2,
                   engine::Handle<engine::Object> hostage);

    engine::Handle<engine::Object> hostage;
    engine::Handle<Hostage> hostageTemp;
    int allSpawnNum = 0;

    void GameStartLoadAI() override;
    // Wins once enemyNum soldiers are dead and the hostage is secure, unless the match has
    // already ended; with the hostage dead (a revive after its death) it is a loss again.
    void GameWin() override;
    void AiDeth(bool isPlayerkilled, int team);
    void SpawnEnemy();
    void HostageDeth();
    void OnRescue();

private:
    void SpawnGuard(const Level::Point& point);
    void SpawnHostage(const engine::Transform& point);
};

}  // namespace tf
