/*
 * Runs a match in which the opening group and every later soldier share one death handler, so each
 * death counts a kill, updates the HUD and calls in the next soldier.
 */
#include "core/LifeTimeControll.h"

#include "engine/ui/Text.h"
#include "ui/GamePanel.h"

#include <algorithm>

namespace tf {

LifeTimeControll::LifeTimeControll(engine::Handle<engine::Object> playerTemplate_,
                                   std::vector<engine::Handle<engine::Object>> ai2_)
    : GameControll(std::move(playerTemplate_), std::move(ai2_)) {}

void LifeTimeControll::GameStartLoadAI() {
    fristBaseScriptsList.clear();
    // The smaller number wins: with onceSpawnNum 4, an enemyNum of 10 asks for four soldiers and
    // an enemyNum of 3 for three.
    SpawnFirstWave(std::min(onceSpawnNum, enemyNum), DeathHandler(&LifeTimeControll::AiDeth), false);
}

void LifeTimeControll::AiDeth(bool, int) {
    ++killedNum;
    if (GamePanel* hud = GamePanel::Instance.Get(); hud && hud->txtKilled)
        hud->txtKilled->text = std::to_string(killedNum);
    SpawnEnemy();
}

void LifeTimeControll::SpawnEnemy() { SpawnReinforcement(DeathHandler(&LifeTimeControll::AiDeth)); }

}  // namespace tf
