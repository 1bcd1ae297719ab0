#pragma once

#include "core/GameControll.h"
#include "engine/core/Routine.h"

namespace tf {

// Team mode: two squads fight, the player on squad 1. Each side scores for every soldier of the
// other side that dies, squad 2 also for each death of the player, who comes back after a
// countdown; the first side to reach GameRoot::teamEnemyNum decides the match, and the end of
// the clock is a loss. The dead come back two seconds later, cycling through their squad's points.
class TeamControll final : public GameControll {
public:
    static constexpr float kRespawnDelay = 2;
    static constexpr float kStartHitPoints = 20;
    static constexpr float kRespawnGunDamage = 40;
    static constexpr float kPlayerRespawnHP = 100;
    static constexpr int kMaxStartSoldiers = 4;  // points kept per squad at the start
    static constexpr int kFriendTeam = 1;
    static constexpr int kEnemyTeam = 2;

    TeamControll(engine::Handle<engine::Object> playerTemplate, engine::Handle<engine::Object> ai1,
                 std::vector<engine::Handle<engine::Object>> ai2);

    engine::Handle<engine::Object> ai1;
    int indexTeam1 = 0;
    int indexTeam2 = 0;
    int team1Killed = 0;
    int team2Killed = 0;
    float restTime = 2;

    void GameStartLoadAI() override;
    // Wins once squad 1 has reached the target, unless the match has ended.
    void GameWin() override;
    void GameOver() override;
    void PlayDie() override;
    void AiDeth(bool isPlayerkilled, int team);
    engine::Routine SpawnEnemy();
    engine::Routine SpawnFriend();
    engine::Routine RestPlayer();

protected:
    void ReserveSoldiers() override;

private:
    void Start(engine::Routine routine);
    // One soldier of a squad at the next of its points, back after a death.
    void Respawn(const engine::Handle<engine::Object>& proto, const std::vector<Level::Point>& points, int& index);
    void Lose();
    // Sends an idle soldier to search the other squad's ground.
    void Advance(SoldierBrain& bs);
};

}  // namespace tf
