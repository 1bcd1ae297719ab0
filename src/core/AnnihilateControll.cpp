/*
 * Runs a kill match in waves. GameStartLoadAI places the first wave with AiDeth as its death
 * handler, and each death then moves the counters and the label. The death that reaches enemyNum
 * goes on to GameWin, while one that only empties the field shows the wave text. PlayingSpawn
 * sizes the next wave by what is left to kill.
 */
#include "core/AnnihilateControll.h"

#include "core/GameRoot.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "platform/soldier/SoldierBrain.h"
#include "platform/soldier/SoldierHealth.h"
#include "ui/GamePanel.h"

#include <algorithm>

namespace tf {

AnnihilateControll::AnnihilateControll(engine::Handle<engine::Object> playerTemplate_,
                                       std::vector<engine::Handle<engine::Object>> ai2_)
    : GameControll(std::move(playerTemplate_), std::move(ai2_)) {}

void AnnihilateControll::GameStartLoadAI() {
    fristBaseScriptsList.clear();
    SpawnFirstWave(std::min(onceSpawnNum, enemyNum), DeathHandler(&AnnihilateControll::AiDeth), true);
    if (fristBaseScriptsList.empty()) return;
    const auto& sentry = fristBaseScriptsList[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(fristBaseScriptsList.size())))];
    if (GameRoot* root = GameRoot::Instance.Get()) root->StartCoroutine(EnemyAwke(sentry));
}

// Takes the handle by value, so the coroutine keeps its own copy after GameStartLoadAI has
// returned.
engine::Routine AnnihilateControll::EnemyAwke(engine::Handle<SoldierBrain> bs) {
    co_await engine::WaitSeconds(kSentryWakeDelay);
    // The root outlives the battle: the soldier or the whole match may be gone by now.
    SoldierBrain* brain = bs.Get();
    if (!brain || !Runs(this)) co_return;
    if (!brain->health().FirstHit.empty()) SendAtPlayer(*brain);
}

void AnnihilateControll::AiDeth(bool, int) {
    --currentLiveEnemy;
    ++killedNum;
    if (GamePanel* hud = GamePanel::Instance.Get(); hud && hud->txtKilled)
        hud->txtKilled->text = std::to_string(killedNum) + "/" + std::to_string(enemyNum);
    // Tested first because the last death can also bring currentLiveEnemy to 0, and a won match
    // must not announce another wave.
    if (killedNum >= enemyNum) {
        GameWin();
    } else if (currentLiveEnemy == 0) {
        if (GamePanel* hud = GamePanel::Instance.Get()) hud->MoveTextWave(enemyIndex);
        ++enemyIndex;
    }
}

void AnnihilateControll::GameWin() {
    // A result already pending stays as it is; a revive asks again.
    if (gameover || killedNum < enemyNum) return;
    isWin = true;
    GameOver();
}

// With 10 enemies, waves of 4 and 8 dead, this asks for 2. Soldiers still alive are not
// subtracted, so the sum fits an empty field.
void AnnihilateControll::PlayingSpawn() { SpawnEnemy(std::min(onceSpawnNum, enemyNum - killedNum)); }

void AnnihilateControll::SpawnEnemy(int num) { SpawnRefillWave(num, DeathHandler(&AnnihilateControll::AiDeth)); }

}  // namespace tf
