#pragma once

#include "core/Level.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "platform/soldier/SoldierEvents.h"
#include "world/CopyReserve.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Object;
}  // namespace engine

namespace tf {

class SoldierBrain;
class SoldierGun;
class SoldierTarget;

// The rules every mode shares: the player's spawn, the map set-up, the clock, the end of the
// match and its reward, the revive, and the difficulty of the soldiers. A mode derives from it,
// spawns its soldiers with the wave procedures below and decides the outcome.
class GameControll {
public:
    static constexpr int kMaxEnemyNum = 12;
    static constexpr float kPlayerSpawnHeight = 1.2f;
    static constexpr int kPlayerTeam = 1;
    // Copies of each soldier template made as the battle starts: as many as a long battle
    // spawns of one template, so that spawning in play copies nothing.
    static constexpr int kReservedSoldiers = 12;

    GameControll(engine::Handle<engine::Object> playerTemplate, std::vector<engine::Handle<engine::Object>> ai2);
    virtual ~GameControll() = default;
    GameControll(const GameControll&) = delete;
    GameControll& operator=(const GameControll&) = delete;

    engine::Handle<engine::Object> playerTemplate;
    std::vector<engine::Handle<engine::Object>> ai2;
    engine::Handle<Level> currentLevel;
    int enemyNum = 0;
    int killedNum = 0;
    int currentLiveEnemy = 0;
    int headShootNum = 0;
    int allSecond = 0;
    bool isWin = false;
    int passTime = 0;
    int minute = 0;
    int second = 0;
    float timer = 1;
    int rewardCoins = 0;
    bool gameover = false;
    engine::Handle<SoldierTarget> playerTargetScript;
    std::vector<engine::Handle<SoldierBrain>> fristBaseScriptsList;
    // The spawned player (the copy of playerTemplate).
    engine::Handle<engine::Object> player;
    // Copies of the soldier templates, made as the battle starts, that spawning makes live.
    CopyReserve soldierReserve;

    virtual void LoadMap();
    virtual void LoadPlayer();
    virtual void GameStartLoadAI() {}
    virtual void GameUpdate();
    // Ends the match as a win when the mode's goal is met. The modes ask on every kill, and
    // the revive asks again: the last enemies may have died after the player did.
    virtual void GameWin() {}
    // Ends the match and shows the result after the advertisement step. A match that has
    // ended stays ended: until a revive, further calls do nothing, so one match never gives
    // two results or two rewards.
    virtual void GameOver();
    // The player died: a loss, unless the match has already ended.
    virtual void PlayDie();
    virtual void RegisterPlayer();
    virtual void PlayingSpawn() {}

    void ShowOver();
    // Whether the clock has run out: a revive then could not help.
    bool ClockRanOut() const { return minute < 0; }
    void UpdateTime();
    void ResPlayerByVideo();
    void GetGameReward();
    void SetAIGrade(SoldierBrain& bs, SoldierGun& gs, OnAIDeth::Handler func);
    void SetDefultWeapon();

    // The clock as the HUD shows it, "mm:ss".
    std::string TimeText() const;
    // Shows or hides one of the HUD's bomb and team progress groups (the parents of their bars).
    static void ShowProgressGroup(const engine::Handle<engine::Image>& bar, bool shown);

protected:
    // The first wave: count of the level's enemy points, picked at random, each with an idle
    // soldier that waits for the player's first hit. Returns the soldiers in point order.
    std::vector<SoldierBrain*> SpawnFirstWave(int count, const OnAIDeth::Handler& onDeath, bool countLive);
    // A refill wave of up to num soldiers (one fewer than the points when the level has no more
    // than num), each coming for the player at once and counted alive.
    void SpawnRefillWave(int num, const OnAIDeth::Handler& onDeath);
    // One soldier at a random enemy point, coming for the player at once.
    SoldierBrain* SpawnReinforcement(const OnAIDeth::Handler& onDeath);
    // Removes entries chosen uniformly at random until at most keep remain; the rest keep their order.
    template <typename T>
    static void KeepRandom(std::vector<T>& list, std::size_t keep) {
        while (list.size() > keep) list.erase(list.begin() + engine::Random::Range(0, static_cast<int>(list.size())));
    }
    // Whether controller (which may be gone) is still the one of the running battle: the
    // soldiers' notifications reach it only then. The pointer is only compared.
    static bool Runs(const GameControll* controller);
    // A death handler that calls the mode's aiDeth while the mode runs the battle.
    template <typename Mode>
    OnAIDeth::Handler DeathHandler(void (Mode::*aiDeth)(bool, int)) {
        Mode* mode = static_cast<Mode*>(this);
        return [mode, aiDeth](bool isPlayerKilled, int team) {
            if (Runs(mode)) (mode->*aiDeth)(isPlayerKilled, team);
        };
    }
    // Fills the soldier reserve with copies of the templates the mode spawns.
    virtual void ReserveSoldiers();
    // Turns the soldier on the player.
    void SendAtPlayer(SoldierBrain& bs);
    // A copy of proto at the point with no rotation; its brain, or none (logged) without one.
    SoldierBrain* SpawnSoldier(const engine::Handle<engine::Object>& proto, const engine::Transform& point);
    // The same with an enemy template picked at random.
    SoldierBrain* SpawnSoldier(const engine::Transform& point);
};

}  // namespace tf
