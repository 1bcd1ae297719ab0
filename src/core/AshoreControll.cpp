#include "core/AshoreControll.h"

#include "core/GameRoot.h"
#include "engine/ui/Text.h"
#include "platform/soldier/SoldierBrain.h"
#include "platform/soldier/SoldierHealth.h"
#include "ui/GamePanel.h"

#include <algorithm>

namespace tf {

AshoreControll::AshoreControll(engine::Handle<engine::Object> playerTemplate_,
                               std::vector<engine::Handle<engine::Object>> ai2_, int tankNum_)
    : GameControll(std::move(playerTemplate_), std::move(ai2_)), tankNum(std::max(tankNum_, 0)) {}

void AshoreControll::GameStartLoadAI() {
    // The label's total counts the tanks too, so it reads 0 over what the deaths count up to.
    if (GamePanel* hud = GamePanel::Instance.Get()) hud->OtherInit(enemyNum + tankNum);
    fristBaseScriptsList.clear();
    const auto wave = SpawnFirstWave(std::min(onceSpawnNum, enemyNum), DeathHandler(&AshoreControll::AiDeth), true);
    for (SoldierBrain* bs : wave) bs->style = SoldierStyle::Berserker;
    if (GameRoot* root = GameRoot::Instance.Get(); root && !fristBaseScriptsList.empty())
        root->StartCoroutine(EnemyAwke(fristBaseScriptsList));
}

engine::Routine AshoreControll::EnemyAwke(std::vector<engine::Handle<SoldierBrain>> list) {
    co_await engine::WaitSeconds(kWaveWakeDelay);
    // The root outlives the battle: soldiers or the whole match may be gone by now.
    if (!Runs(this)) co_return;
    for (const auto& handle : list)
        if (SoldierBrain* brain = handle.Get(); brain && !brain->health().FirstHit.empty()) SendAtPlayer(*brain);
}

void AshoreControll::AiDeth(bool, int) {
    --currentLiveEnemy;
    ++killedNum;
    CountDeath();
}

void AshoreControll::TankDie(bool, int) {
    --currentTankLive;
    ++killedTankNum;
    CountDeath();
}

void AshoreControll::CountDeath() {
    if (GamePanel* hud = GamePanel::Instance.Get(); hud && hud->txtKilled)
        hud->txtKilled->text = std::to_string(killedNum + killedTankNum) + "/" + std::to_string(enemyNum + tankNum);
    if (AllDestroyed()) {
        GameWin();
    } else if (currentLiveEnemy == 0 && currentTankLive == 0) {
        if (GamePanel* hud = GamePanel::Instance.Get()) hud->MoveTextWave(enemyIndex);
        ++enemyIndex;
    }
}

void AshoreControll::GameWin() {
    // A result already pending stays as it is; a revive asks again.
    if (gameover || !AllDestroyed()) return;
    isWin = true;
    GameOver();
}

void AshoreControll::PlayingSpawn() { SpawnEnemy(std::min(onceSpawnNum, enemyNum - killedNum)); }

void AshoreControll::SpawnEnemy(int num) { SpawnRefillWave(num, DeathHandler(&AshoreControll::AiDeth)); }

}  // namespace tf
