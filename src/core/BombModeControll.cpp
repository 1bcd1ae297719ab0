/*
 * Runs a match with two goals, a defused bomb and enough dead soldiers. GameStartLoadAI places the
 * first soldiers, then the bomb, and hooks the bomb's three events to the progress display and to
 * CloseBombOver. AiDeth and CloseBombOver each record their own goal and try GameWin, which ends
 * the match only when both are met. AiDeth also brings the next group itself when the last living
 * soldier falls.
 */
#include "core/BombModeControll.h"

#include "core/BombObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "ui/GamePanel.h"

#include <algorithm>

namespace tf {

BombModeControll::BombModeControll(engine::Handle<engine::Object> playerTemplate_,
                                   std::vector<engine::Handle<engine::Object>> ai2_,
                                   engine::Handle<engine::Object> bomb_)
    : GameControll(std::move(playerTemplate_), std::move(ai2_)), bomb(std::move(bomb_)) {}

void BombModeControll::GameStartLoadAI() {
    fristBaseScriptsList.clear();
    SpawnFirstWave(std::min(onceSpawnNum, enemyNum), DeathHandler(&BombModeControll::AiDeth), true);

    if (!bomb) {
        engine::Log::Error("Bomb mode has no bomb template (GameRoot.bombTemplate)");
        return;
    }
    const auto& points = currentLevel->bombPoint;
    if (points.empty()) {
        engine::Log::Error("the level layout has no bomb point (Level.bombPoint)");
        return;
    }
    // The upper bound has to be exclusive for this to be a valid index: 3 points give 0 to 2.
    const auto& point = points[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(points.size())))];
    if (!point) return;
    engine::Object& copy = engine::World::Current().Instantiate(*bomb, point->position(), point->rotation());
    BombObject* bo = copy.GetComponent<BombObject>();
    if (!bo) {
        engine::Log::Errorf("the bomb template \"{}\" has no BombObject", bomb->name());
        return;
    }
    placedBomb = bo;
    auto* self = this;
    // The handlers hold a plain pointer to the match, which keeps nothing alive, so Runs(self) has
    // to come before any call through it.
    bo->BombClearOver.Add([self] {
        if (Runs(self)) self->CloseBombOver();
    });
    bo->BombClearExit.Add([self] {
        if (Runs(self)) self->CloseBombExit();
    });
    bo->OnBombClear.Add([self] {
        if (Runs(self)) self->OnCloseBomb();
    });
}

void BombModeControll::AiDeth(bool, int) {
    --currentLiveEnemy;
    ++killedNum;
    if (GamePanel* hud = GamePanel::Instance.Get(); hud && hud->txtKilled)
        hud->txtKilled->text = std::to_string(killedNum) + "/" + std::to_string(enemyNum);
    // When all soldiers are dead but the bomb is not yet defused, the second branch runs and asks
    // for min(4, 0) = 0 soldiers. The win then comes from CloseBombOver.
    if (killedNum >= enemyNum && bombClear)
        GameWin();
    else if (currentLiveEnemy == 0)
        SpawnEnemy(std::min(onceSpawnNum, enemyNum - killedNum));
}

void BombModeControll::SpawnEnemy(int num) { SpawnRefillWave(num, DeathHandler(&BombModeControll::AiDeth)); }

void BombModeControll::OnCloseBomb() {
    if (GamePanel* hud = GamePanel::Instance.Get()) ShowProgressGroup(hud->imgBombProgress, true);
}

void BombModeControll::CloseBombExit() {
    if (GamePanel* hud = GamePanel::Instance.Get()) ShowProgressGroup(hud->imgBombProgress, false);
}

void BombModeControll::CloseBombOver() {
    if (GamePanel* hud = GamePanel::Instance.Get()) ShowProgressGroup(hud->imgBombProgress, false);
    // Set before GameWin, which returns while it is false. If soldiers are still to be killed,
    // GameWin returns here too, and the last AiDeth calls it again.
    bombClear = true;
    GameWin();
}

void BombModeControll::GameWin() {
    // A result already pending stays as it is; a revive asks again.
    if (gameover || !bombClear || killedNum < enemyNum) return;
    isWin = true;
    GameOver();
}

}  // namespace tf
