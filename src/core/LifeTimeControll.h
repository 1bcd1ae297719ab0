#pragma once

#include "core/GameControll.h"

namespace tf {

// Survival mode: a group of at most onceSpawnNum soldiers waits for the player's first hit;
// every death brings one soldier who attacks at once. The player wins by living until the
// clock runs out; every kill pays.
class LifeTimeControll final : public GameControll {
public:
    LifeTimeControll(engine::Handle<engine::Object> playerTemplate, std::vector<engine::Handle<engine::Object>> ai2);

    int onceSpawnNum = 4;

    void GameStartLoadAI() override;
    void AiDeth(bool isPlayerkilled, int team);
    void SpawnEnemy();
};

}  // namespace tf
