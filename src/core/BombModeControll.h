#pragma once

#include "core/GameControll.h"

namespace tf {

class BombObject;

// Bomb mode: one bomb at a random bomb point, defused by standing at it, and enemyNum soldiers
// to kill in groups of at most onceSpawnNum; the match is won when both are done, in either
// order. The first group waits for the player's first hit; the next comes at once.
class BombModeControll final : public GameControll {
public:
    BombModeControll(engine::Handle<engine::Object> playerTemplate, std::vector<engine::Handle<engine::Object>> ai2,
                     engine::Handle<engine::Object> bomb);

    engine::Handle<engine::Object> bomb;
    int onceSpawnNum = 4;
    bool bombClear = false;

    void GameStartLoadAI() override;
    // Wins once the bomb is defused and enemyNum soldiers are dead, unless the match has ended.
    void GameWin() override;
    void AiDeth(bool isPlayerkilled, int team);
    void SpawnEnemy(int num);
    void OnCloseBomb();
    void CloseBombExit();
    void CloseBombOver();

    // The bomb placed in this match; empty once defused.
    engine::Handle<BombObject> placedBomb;
};

}  // namespace tf
