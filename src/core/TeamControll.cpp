/*
 * Runs a match between two squads: it places the opening soldiers, counts deaths as score, brings
 * the dead back and settles the result. A soldier's death arrives through the handler bound to
 * AiDeth, the player's through PlayDie; both raise a counter and then either start a respawn
 * coroutine or end the match. The coroutines are started on GameMgr and check after their wait
 * whether this match still runs. GameWin and Lose set isWin before calling GameOver, and do
 * nothing once gameover is set.
 */
#include "core/TeamControll.h"

#include "core/GameMgr.h"
#include "core/GameRoot.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/soldier/SoldierBrain.h"
#include "platform/soldier/SoldierGun.h"
#include "platform/soldier/SoldierHealth.h"
#include "platform/soldier/SoldierTarget.h"
#include "player/HealthController.h"
#include "player/MoveController.h"
#include "ui/GamePanel.h"
#include "ui/TouchMove.h"
#include "ui/TouchRotate.h"

namespace tf {
namespace {

// The player can neither look nor fire, and the fingers on the look area count no more.
void StopLook() {
    TouchRotate* look = TouchRotate::Instance.Get();
    if (!look) return;
    look->Close();
    for (auto* item : {&look->touchItem1, &look->touchItem2})
        if (*item) (*item)->InputX = (*item)->InputY = 0;
}

// The label is a pointer to member, so one function serves both scores. Without a panel or label
// nothing is shown, but the caller's counter has already gone up in the argument.
void ShowScore(const engine::Handle<engine::Text> GamePanel::*label, int score) {
    if (GamePanel* hud = GamePanel::Instance.Get(); hud && (hud->*label)) (hud->*label)->text = std::to_string(score);
}

}  // namespace

TeamControll::TeamControll(engine::Handle<engine::Object> playerTemplate_, engine::Handle<engine::Object> ai1_,
                           std::vector<engine::Handle<engine::Object>> ai2_)
    : GameControll(std::move(playerTemplate_), std::move(ai2_)), ai1(std::move(ai1_)) {}

void TeamControll::Start(engine::Routine routine) {
    if (GameMgr* mgr = GameMgr::Instance.Get()) mgr->StartCoroutine(std::move(routine));
}

void TeamControll::ReserveSoldiers() {
    GameControll::ReserveSoldiers();
    soldierReserve.Fill(ai1, kReservedSoldiers);
}

void TeamControll::GameStartLoadAI() {
    if (playerTargetScript) playerTargetScript->Register();
    // A copy, so that dropping points here leaves the level's full list for the respawns.
    auto friends = currentLevel->team1SpawnPoint;
    if (!friends.empty()) friends.pop_back();  // the player's
    KeepRandom(friends, kMaxStartSoldiers);
    auto enemies = currentLevel->team2SpawnPoint;
    KeepRandom(enemies, kMaxStartSoldiers);

    const auto onDeath = DeathHandler(&TeamControll::AiDeth);
    auto spawn = [&](const engine::Handle<engine::Object>& proto, const engine::Transform& point) {
        SoldierBrain* bs = SpawnSoldier(proto, point);
        if (!bs) return;
        bs->health().hitPoints = kStartHitPoints;
        SetAIGrade(*bs, bs->gun(), onDeath);
        Advance(*bs);
    };
    // Stops one short of the kept points: four of them give three friends, who make four with the
    // player. Writing i + 1 instead of size() - 1 keeps an empty list from wrapping the unsigned
    // size.
    for (std::size_t i = 0; i + 1 < friends.size(); ++i)
        if (friends[i]) spawn(ai1, *friends[i]);
    for (const auto& point : enemies)
        if (point && !ai2.empty())
            spawn(ai2[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ai2.size())))], *point);
}

void TeamControll::Advance(SoldierBrain& bs) {
    // Each squad sweeps toward the other's ground, so that the two meet without the player.
    const auto& other =
        bs.target().teamId == kFriendTeam ? currentLevel->team2SpawnPoint : currentLevel->team1SpawnPoint;
    // With no ground to head for, the soldier keeps the behaviour it already had.
    if (other.empty()) return;
    bs.moveTarget = other[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(other.size())))];
    bs.idleBehaviour = SoldierIdle::Search;
}

// The team passed in is the one that lost a soldier, so the other squad scores. With a target of
// 10, the ninth enemy death still starts a respawn and the tenth calls GameWin.
void TeamControll::AiDeth(bool isPlayerkilled, int team) {
    if (isPlayerkilled) ++killedNum;
    if (team == kEnemyTeam) {
        ShowScore(&GamePanel::txtTeam1Killed, ++team1Killed);
        if (team1Killed < GameRoot::teamEnemyNum)
            Start(SpawnEnemy());
        else
            GameWin();
    } else if (team == kFriendTeam) {
        ShowScore(&GamePanel::txtTeam2Killed, ++team2Killed);
        if (team2Killed != GameRoot::teamEnemyNum)
            Start(SpawnFriend());
        else
            Lose();
    }
}

void TeamControll::GameWin() {
    // A result already pending stays as it is; a revive asks again.
    if (gameover || team1Killed < GameRoot::teamEnemyNum) return;
    isWin = true;
    GameOver();
}

void TeamControll::Lose() {
    // A result already pending stays as it is.
    if (gameover) return;
    isWin = false;
    GameOver();
}

void TeamControll::Respawn(const engine::Handle<engine::Object>& proto, const std::vector<Level::Point>& points,
                           int& index) {
    if (points.empty()) return;
    // The index is wrapped when used, not when raised: with three points, 3 becomes 0 here. It
    // moves on below even if the point is empty or no soldier came, so the next call tries another
    // point.
    if (index >= static_cast<int>(points.size())) index = 0;
    const auto& point = points[static_cast<std::size_t>(index)];
    if (point)
        if (SoldierBrain* bs = SpawnSoldier(proto, *point)) {
            bs->gun().damage = kRespawnGunDamage;
            SetAIGrade(*bs, bs->gun(), DeathHandler(&TeamControll::AiDeth));
            Advance(*bs);
        }
    ++index;
}

engine::Routine TeamControll::SpawnEnemy() {
    co_await engine::WaitSeconds(kRespawnDelay);
    // The match may have ended during the wait, so the state is tested after it, with Runs ahead
    // of the members.
    if (!Runs(this) || !currentLevel || ai2.empty()) co_return;
    Respawn(ai2[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ai2.size())))],
            currentLevel->team2SpawnPoint, indexTeam2);
}

engine::Routine TeamControll::SpawnFriend() {
    co_await engine::WaitSeconds(kRespawnDelay);
    if (!Runs(this) || !currentLevel) co_return;
    // RestPlayer uses indexTeam1 too, so friends and the player take the squad's points in turn.
    Respawn(ai1, currentLevel->team1SpawnPoint, indexTeam1);
}

void TeamControll::PlayDie() {
    // A death after the result is settled neither scores nor starts a countdown.
    if (gameover) return;
    StopLook();
    if (TouchMove* move = TouchMove::Instance.Get()) move->Close();
    ShowScore(&GamePanel::txtTeam2Killed, ++team2Killed);
    if (team2Killed < GameRoot::teamEnemyNum)
        Start(RestPlayer());
    else
        Lose();
}

engine::Routine TeamControll::RestPlayer() {
    GamePanel* hud = GamePanel::Instance.Get();
    if (hud) ShowProgressGroup(hud->imgTeamProgress, true);
    float t = 0;
    const float step = 1 / restTime;
    while (t < restTime) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        // The panel is fetched anew each frame, since it can go away during the wait. With
        // restTime 2, t = 0.5 gives a progress of 0.25; the cap holds the last frame, which may
        // overshoot, at 1.
        if ((hud = GamePanel::Instance.Get())) hud->UpdateTeamProgress(std::min(t * step, 1.0f));
    }
    if (!Runs(this) || !currentLevel) co_return;
    const auto& points = currentLevel->team1SpawnPoint;
    if (!points.empty()) {
        if (indexTeam1 >= static_cast<int>(points.size())) indexTeam1 = 0;
        MoveController* body = MoveController::Instance.Get();
        if (body && points[static_cast<std::size_t>(indexTeam1)])
            body->transform().SetPosition(points[static_cast<std::size_t>(indexTeam1)]->position() +
                                          engine::Vector3(0, kPlayerSpawnHeight, 0));
    }
    if (GameMgr* mgr = GameMgr::Instance.Get(); mgr && mgr->healthController)
        mgr->healthController->CurrentHP = kPlayerRespawnHP;
    if ((hud = GamePanel::Instance.Get())) {
        if (hud->imgHp) hud->imgHp->fillAmount = 1;
        hud->HPBar(false);
    }
    // Look and movement come back only once position and health are set; PlayDie closed both.
    if (TouchRotate* look = TouchRotate::Instance.Get()) look->SetEnabled(true);
    if (TouchMove* move = TouchMove::Instance.Get()) move->SetEnabled(true);
    ++indexTeam1;
    if (hud) ShowProgressGroup(hud->imgTeamProgress, false);
}

void TeamControll::GameOver() {
    GameControll::GameOver();
    StopLook();
    if (TouchMove* move = TouchMove::Instance.Get()) move->Close();
}

}  // namespace tf
