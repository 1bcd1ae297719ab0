/*
 * Places the first wave, then the guards and the hostage, and steers the match from their
 * callbacks. Soldier deaths arrive in AiDeth, which asks for the win or a reinforcement; the
 * hostage's signals arrive in OnRescue and HostageDeth. Two counters divide the work: killedNum
 * against enemyNum decides the win, and allSpawnNum against enemyNum limits reinforcements.
 * GameWin and HostageDeth both stop at gameover, so the first result stands.
 */
#include "core/RescueControll.h"

#include "core/GameMgr.h"
#include "core/Hostage.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "platform/soldier/SoldierBrain.h"
#include "platform/soldier/SoldierHealth.h"
#include "ui/GamePanel.h"
#include "world/AudioSourceManager.h"
#include "world/Other.h"

namespace tf {

RescueControll::RescueControll(engine::Handle<engine::Object> playerTemplate_,
                               std::vector<engine::Handle<engine::Object>> ai2_,
                               engine::Handle<engine::Object> hostage_)
    : GameControll(std::move(playerTemplate_), std::move(ai2_)), hostage(std::move(hostage_)) {
    allSpawnNum = 0;
}

void RescueControll::GameStartLoadAI() {
    fristBaseScriptsList.clear();
    // Counts the soldiers SpawnFirstWave returned, not the number asked for, so a short wave is
    // made up later. With enemyNum 10, eight are requested beside two guards; if only four of them
    // appear, the count is 6 after the guards and deaths can bring four more.
    allSpawnNum +=
        static_cast<int>(SpawnFirstWave(enemyNum - kGuards, DeathHandler(&RescueControll::AiDeth), false).size());
    if (!currentLevel) return;
    const auto& points = currentLevel->HostageList;
    if (points.size() < 1 + kGuards) {
        engine::Log::Errorf("a Rescue layout needs {} HostageList points (the hostage and its guards); it has {}",
                            1 + kGuards, points.size());
        return;
    }
    for (std::size_t i = 1; i <= kGuards; ++i) SpawnGuard(points[i]);
    if (const engine::Transform* point = points.front().Get()) SpawnHostage(*point);
}

void RescueControll::SpawnGuard(const Level::Point& point) {
    // Leaving here, or after a failed spawn, does not raise allSpawnNum, so a reinforcement can
    // later take the absent guard's place.
    if (!point) return;
    SoldierBrain* bs = SpawnSoldier(*point);
    if (!bs) return;
    bs->transform().SetRotation(point->rotation());
    if (GameMgr* mgr = GameMgr::Instance.Get(); mgr && mgr->playerCol) bs->moveTarget = &mgr->playerCol->transform();
    bs->style = SoldierStyle::Berserker;
    bs->idleBehaviour = SoldierIdle::Search;
    bs->keyPoint = point;
    fristBaseScriptsList.emplace_back(bs);
    // The first hit on either guard registers the player, provided Runs accepts the controller
    // when the callback fires.
    bs->health().FirstHit.Add([self = this] {
        if (Runs(self)) self->RegisterPlayer();
    });
    SetAIGrade(*bs, bs->gun(), DeathHandler(&RescueControll::AiDeth));
    ++allSpawnNum;
}

void RescueControll::SpawnHostage(const engine::Transform& point) {
    if (!hostage) {
        engine::Log::Error("the battle has no hostage template");
        return;
    }
    engine::Object& copy = engine::World::Current().Instantiate(*hostage, point.position(), point.rotation());
    Hostage* h = copy.GetComponent<Hostage>();
    if (!h) {
        engine::Log::Errorf("the hostage template \"{}\" has no Hostage", hostage->name());
        return;
    }
    // Kept so that AiDeth and GameWin can ask about the hostage later; both test the handle before
    // using it.
    hostageTemp = h;
    if (GameMgr* mgr = GameMgr::Instance.Get(); mgr && mgr->playerCol) h->player = &mgr->playerCol->transform();
    h->Dethed.Add([self = this] {
        if (Runs(self)) self->HostageDeth();
    });
    h->OnRescueHostage.Add([self = this] {
        if (Runs(self)) self->OnRescue();
    });
}

void RescueControll::AiDeth(bool, int) {
    ++killedNum;
    --currentLiveEnemy;
    if (GamePanel* hud = GamePanel::Instance.Get(); hud && hud->txtKilled)
        hud->txtKilled->text = std::to_string(killedNum) + "/" + std::to_string(enemyNum);
    // When the last soldier dies before the hostage is secure, neither branch acts once
    // allSpawnNum has reached enemyNum; the win then waits for OnRescue.
    if (killedNum >= enemyNum && hostageTemp && hostageTemp->secure) {
        GameWin();
    } else if (allSpawnNum < enemyNum) {
        SpawnEnemy();
    }
}

void RescueControll::SpawnEnemy() {
    SpawnReinforcement(DeathHandler(&RescueControll::AiDeth));
    ++allSpawnNum;
}

void RescueControll::OnRescue() {
    if (AudioSourceManager* sounds = AudioSourceManager::Instance.Get()) sounds->PlayButtonSound(Other::FollowMe);
    // If soldiers are still left, nothing is decided here, and the death that brings killedNum up
    // to enemyNum asks for the win in AiDeth.
    if (killedNum >= enemyNum) GameWin();
}

void RescueControll::GameWin() {
    // A result already pending stays as it is; a revive asks again.
    const Hostage* h = hostageTemp.Get();
    if (gameover || !h) return;
    // A revive cannot bring the hostage back: the match ends again as the loss it was.
    if (h->dead()) {
        HostageDeth();
        return;
    }
    // A revive can ask for the win before the goals are met, so both are tested here as well as by
    // the callers.
    if (killedNum < enemyNum || !h->secure) return;
    isWin = true;
    GameOver();
}

void RescueControll::HostageDeth() {
    // After the end the result stands: a hostage shot once the match is won does not undo it.
    if (gameover) return;
    isWin = false;
    GameOver();
}

}  // namespace tf
