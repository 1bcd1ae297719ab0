/*
 * Runs a kill match in which soldiers and tanks are counted apart but won together. The
 * constructor sets tankNum from the level, GameStartLoadAI places the first soldiers and asks for
 * one tank, and EnemyAwke later sends that wave at the player. Deaths arrive in AiDeth or TankDie,
 * which keep their own counters and meet in CountDeath for the label, the win and the wave text.
 * PlayingSpawn refills both kinds, limited by what is left to destroy.
 */
#include "core/AshoreControll.h"

#include "core/GameRoot.h"
#include "core/Map.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "platform/soldier/SoldierBrain.h"
#include "platform/soldier/SoldierHealth.h"
#include "ui/GamePanel.h"
#include "world/TankComponent.h"

#include <algorithm>

namespace tf {

AshoreControll::AshoreControll(engine::Handle<engine::Object> playerTemplate_, engine::Handle<engine::Object> tank,
                               std::vector<engine::Handle<engine::Object>> ai2_)
    : GameControll(std::move(playerTemplate_), std::move(ai2_)), tankTemplate(std::move(tank)) {
    // Tests the member because the parameter has been moved from. With no map the level counts as
    // 1, which gives one tank. Without a template tankNum stays 0, so AllDestroyed depends on the
    // soldiers alone.
    if (tankTemplate) {
        tankNum = TankNumFor(
            MapProxy::Instance && MapProxy::Instance->currentMap ? MapProxy::Instance->currentMap->CurrentLevel() : 1);
    } else {
        engine::Log::Error("Ashore mode has no tank template (GameRoot.tankTemplate): the match counts no tanks");
    }
}

int AshoreControll::TankNumFor(int level) {
    if (level <= 0) return 0;
    if (level <= 5) return 1;
    if (level <= 10) return 3;
    if (level <= 15) return 4;
    return 5;
}

void AshoreControll::GameStartLoadAI() {
    // The label's total counts the tanks too, so it reads 0 over what the deaths count up to.
    if (GamePanel* hud = GamePanel::Instance.Get()) hud->OtherInit(enemyNum + tankNum);
    fristBaseScriptsList.clear();
    const auto wave = SpawnFirstWave(std::min(onceSpawnNum, enemyNum), DeathHandler(&AshoreControll::AiDeth), true);
    for (SoldierBrain* bs : wave) bs->style = SoldierStyle::Berserker;
    if (tankNum > 0) SpawnEnemyTank(1);
    if (GameRoot* root = GameRoot::Instance.Get(); root && !fristBaseScriptsList.empty())
        root->StartCoroutine(EnemyAwke(fristBaseScriptsList));
}

// The list is taken by value: the coroutine owns its copy, and a later change to
// fristBaseScriptsList does not disturb it.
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

// Must run after the caller has moved its counter, so that the label and the win test include the
// death just reported. The win is tested first, since the last death may also leave the field
// empty.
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

void AshoreControll::PlayingSpawn() {
    SpawnEnemy(std::min(onceSpawnNum, enemyNum - killedNum));
    // With 3 tanks in the match and the first one dead, min(3 - 1, 2) asks for 2. Once all are
    // destroyed it asks for 0 and SpawnEnemyTank returns at once.
    SpawnEnemyTank(std::min(tankNum - killedTankNum, kTankRefill));
}

void AshoreControll::SpawnEnemy(int num) { SpawnRefillWave(num, DeathHandler(&AshoreControll::AiDeth)); }

void AshoreControll::SpawnEnemyTank(int num) {
    const engine::Object* proto = tankTemplate.Get();
    if (!proto || !currentLevel || num <= 0) return;
    // A copy, so that thinning it out below leaves the level's own points whole for later refills.
    auto points = currentLevel->TankSpawnPoint;
    KeepRandom(points, static_cast<std::size_t>(num) + 1);
    // Stops one point short of the end: num 2 asks for 3 points and uses 2 of them. Written as i +
    // 1 < size() because size() - 1 would wrap round on an empty list.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const engine::Transform* point = points[i].Get();
        if (!point) continue;
        engine::Object& copy = engine::World::Current().Instantiate(*proto, point->position(), point->rotation());
        if (TankComponent* tank = copy.GetComponent<TankComponent>())
            tank->AiDeth.Add(DeathHandler(&AshoreControll::TankDie));
        else
            engine::Log::Error("the tank template has no TankComponent: its death is never counted");
        ++currentTankLive;
    }
}

}  // namespace tf
