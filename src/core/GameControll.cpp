/*
 * Drives one battle from spawning the player to paying the reward. LoadMap resets the counters,
 * sets the clock and fills the pools before it calls GameStartLoadAI; GameUpdate then counts the
 * time down. A time-out or the player's death leads to GameOver, and ShowOver presents the result
 * once the advertisement step has ended. First-wave soldiers wait in fristBaseScriptsList until
 * one of them is hit and RegisterPlayer sends them at the player, while refills and reinforcements
 * are sent at once. The gameover flag stops the clock and keeps the battle from ending twice.
 */
#include "core/GameControll.h"

#include "core/Data.h"
#include "core/GameMgr.h"
#include "core/GameRoot.h"
#include "core/Map.h"
#include "core/Player.h"
#include "core/StoreAccess.h"
#include "core/Weapon.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/soldier/SoldierBrain.h"
#include "platform/soldier/SoldierGun.h"
#include "platform/soldier/SoldierHealth.h"
#include "platform/soldier/SoldierTarget.h"
#include "player/CameraAnimations.h"
#include "player/HealthController.h"
#include "player/PlayerSpawn.h"
#include "player/WeaponBehaviour.h"
#include "player/WeaponsManager.h"
#include "services/GameManager.h"
#include "ui/GamePanel.h"
#include "ui/OverPanel.h"
#include "ui/PlayControll.h"
#include "ui/TouchMove.h"
#include "ui/TouchRotate.h"
#include "world/AudioSourceManager.h"
#include "world/PoolManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace tf {
namespace {

// One step of soldier strength, valid from fromLevel up to the next step. Rows must stay sorted
// from the highest level down, because SetAIGrade takes the first one that fits.
struct DifficultyRow {
    int fromLevel;
    float fullSpeed, alertSpeed, idleSpeed, hitPoints, damage, maxFiringAngle;
};

// Levels below the first row keep the values authored on the soldier template.
constexpr DifficultyRow kDifficulty[] = {
    {21, 5, 4, 3, 300, 10, 15},
    {16, 4, 3, 2, 250, 9, 10},
    {11, 3, 2, 1, 200, 8, 5},
    {6, 3, 2, 1, 150, 7, 3},
};

void ShowControls(bool shown) {
    if (PlayControll* controls = PlayControll::Instance.Get()) controls->gameObject().SetActive(shown);
    if (GamePanel* hud = GamePanel::Instance.Get()) shown ? hud->Show() : hud->Hide();
}

void SetHealthBar(float fill) {
    if (GamePanel* hud = GamePanel::Instance.Get(); hud && hud->imgHp) hud->imgHp->fillAmount = fill;
}

}  // namespace

GameControll::GameControll(engine::Handle<engine::Object> playerTemplate_,
                           std::vector<engine::Handle<engine::Object>> ai2_)
    : playerTemplate(std::move(playerTemplate_)), ai2(std::move(ai2_)) {
    timer = 1;
    SetDefultWeapon();
}

void GameControll::SetDefultWeapon() {
    if (WeaponProxy::Instance) WeaponProxy::Instance->SetDefultWeapon();
}

// Spawns the player, makes it a target for the soldiers and hands its collider and health to
// GameMgr. Without a level, a template or a spawn point it returns early and leaves player and
// playerTargetScript as they were.
void GameControll::LoadPlayer() {
    GameMgr* mgr = GameMgr::Instance.Get();
    Level* level = currentLevel.Get();
    if (!level) return;
    if (!playerTemplate) {
        engine::Log::Error("the battle has no player template");
        return;
    }
    const bool team = GameMgr::gameMode == GameMode::Team;
    // Team mode starts at the last of the team's points, other modes at the level's single player
    // point; an empty list ends in the same error as an unset point.
    const engine::Transform* point =
        team ? (level->team1SpawnPoint.empty() ? nullptr : level->team1SpawnPoint.back().Get())
             : level->playerPoint.Get();
    if (!point) {
        engine::Log::Error("the level layout has no spawn point for the player");
        return;
    }
    engine::Object* copy =
        SpawnPlayer(*playerTemplate, point->position() + engine::Vector3(0, kPlayerSpawnHeight, 0), point->rotation());
    player = copy;

    SoldierTarget* target = copy->GetComponent<SoldierTarget>();
    if (!target) {
        // The soldiers can only fight what they can perceive; a template without its target
        // still gets one, on the player's team and seen at the eyes.
        engine::Log::Warningf("the player template \"{}\" has no SoldierTarget; one is added", playerTemplate->name());
        target = copy->AddComponent<SoldierTarget>();
        target->teamId = kPlayerTeam;
        // If no camera is found the sight point stays unset, and SendAtPlayer then aims at the
        // target's own transform.
        if (auto* eyes = copy->GetComponentInChildren<engine::Camera>(true)) target->sightPoint = &eyes->transform();
    }
    playerTargetScript = target;
    // With startRegPlayer the player is registered from the start; otherwise that waits for
    // RegisterPlayer, at the first hit on a first-wave soldier.
    if (GameRoot* root = GameRoot::Instance.Get(); root && root->startRegPlayer) target->Register();

    if (mgr) {
        mgr->playerCol = copy->GetComponent<engine::Collider>();
        mgr->healthController = copy->GetComponent<HealthController>();
        if (HealthController* health = mgr->healthController.Get()) {
            // The handler keeps a handle and not the raw pointer, so a death reported after the
            // manager is gone does nothing.
            engine::Handle<GameMgr> owner(mgr);
            health->DieOver.Add([owner] {
                if (owner) owner->PlayDie();
            });
        }
    }
}

void GameControll::LoadMap() {
    AudioSourceManager* sounds = AudioSourceManager::Instance.Get();
    if (sounds) sounds->PlayBackGroundMusic("GameStart");
    killedNum = currentLiveEnemy = headShootNum = allSecond = 0;
    isWin = false;

    const Map* map = MapProxy::Instance ? MapProxy::Instance->currentMap : nullptr;
    const int level = map ? map->CurrentLevel() : 1;
    // Level 5 gives 7 enemies unless kMaxEnemyNum is lower. The saturating sum keeps a huge stored
    // level from overflowing before the cap is applied; Rescue adds its 2 further down, past the
    // cap.
    enemyNum = std::min(StoreAccess::SaturatingAdd(level, 2), kMaxEnemyNum);
    passTime = GameMgr::gameMode == GameMode::Team ? GameRoot::teamTime : (map ? map->PassTime() : Data::passTime[0]);
    // A limit of 150 seconds becomes minute 2 and second 30.
    minute = passTime / 60;
    second = passTime % 60;
    timer = 1;

    // Pools and the soldier reserve are filled before GameStartLoadAI below, so soldiers spawned
    // from there can already draw on them.
    PoolManager::Instance().InitAllPool();
    PoolManager::Instance().WarmAllPool();
    ReserveSoldiers();

    if (GamePanel* hud = GamePanel::Instance.Get()) {
        switch (GameMgr::gameMode) {
            case GameMode::Team: hud->TeamInit(GameRoot::teamEnemyNum); break;
            case GameMode::Life: hud->LifeInit(); break;
            case GameMode::Rescue:
                // Raised before OtherInit, so the HUD starts with the same number the battle uses.
                enemyNum += 2;
                hud->OtherInit(enemyNum);
                break;
            default: hud->OtherInit(enemyNum); break;
        }
        if (hud->imgHp) hud->imgHp->fillAmount = 1;
        if (hud->txtMedikit && PlayerProxy::Instance)
            hud->txtMedikit->text = std::to_string(PlayerProxy::Instance->Medikit());
    }
    if (PlayControll* controls = PlayControll::Instance.Get(); controls && controls->txtGrenade)
        if (WeaponsManager* weapons = WeaponsManager::Instance.Get(); weapons && weapons->Grenade)
            controls->txtGrenade->text = std::to_string(weapons->Grenade->magsRemaining);

    GameStartLoadAI();
}

void GameControll::GameUpdate() {
    if (!gameover) UpdateTime();
}

// Takes at most one second off the clock per call. After a long frame the timer stays negative, so
// the following calls tick again until the lost time is made up.
void GameControll::UpdateTime() {
    timer -= engine::Time::deltaTime();
    if (timer > 0) return;
    ++allSecond;
    // Adding 1 instead of setting it keeps the overshoot: a timer at -0.02 becomes 0.98, so the
    // clock doesn't drift with the frame rate.
    timer += 1;
    // From 1:00 the second drops below 0, the minute becomes 0 and the second 59. At 0:00 the
    // minute drops below 0 too, so the battle ends on the tick after 0:00 is shown.
    if (--second < 0) {
        if (--minute < 0) {
            // In Life mode lasting until the time runs out is the win; in the other modes a
            // time-out leaves isWin as it stands.
            if (GameMgr::gameMode == GameMode::Life) isWin = true;
            GameOver();
            return;
        }
        second = 59;
    }
    if (GamePanel* hud = GamePanel::Instance.Get(); hud && hud->txtTime) hud->txtTime->text = TimeText();
}

// Compares addresses without reading through the pointer, so a callback may pass a controller that
// has since been destroyed and gets false.
bool GameControll::Runs(const GameControll* controller) {
    return GameMgr::Instance && GameMgr::Instance->gameControll.get() == controller;
}

// Switches the bar's parent, so what is grouped with the bar goes along; a bar without a parent is
// switched alone.
void GameControll::ShowProgressGroup(const engine::Handle<engine::Image>& bar, bool shown) {
    if (!bar) return;
    engine::Object& image = bar->gameObject();
    (image.parent() ? *image.parent() : image).SetActive(shown);
}

// Pads both parts to two digits: 1 minute and 5 seconds read "01:05".
std::string GameControll::TimeText() const { return fmt::format("{:02}:{:02}", minute, second); }

// The flag is set first, so a further call returns at once and GameUpdate stops the clock.
// ShowOver reads isWin only later, so callers settle it before calling.
void GameControll::GameOver() {
    if (gameover) return;
    gameover = true;
    if (TouchRotate* look = TouchRotate::Instance.Get()) look->Close();
    if (TouchMove* move = TouchMove::Instance.Get()) move->Close();
    if (AudioSourceManager* sounds = AudioSourceManager::Instance.Get()) sounds->PlayGameSound("GameOver");
    // The scene may be gone when the advertisement step ends.
    engine::Handle<GameMgr> owner = GameMgr::Instance;
    GameManager::GameOver([owner] {
        if (owner && owner->gameControll) owner->gameControll->ShowOver();
    });
}

// Moves the map on to its next level after a win, then works out the result. The reward is only
// stored here, and GetGameReward pays it.
void GameControll::ShowOver() {
    if (isWin && MapProxy::Instance && MapProxy::Instance->currentMap) {
        Map& map = *MapProxy::Instance->currentMap;
        map.CurrentLevel(StoreAccess::SaturatingAdd(map.CurrentLevel(), 1));
    }
    OverArgs oa;
    oa.isWin = isWin;
    oa.killedNum = killedNum;
    oa.killedCoins = killedNum * Data::killOneCoins;
    oa.headShootNum = headShootNum;
    oa.headShootCoins = headShootNum * Data::headShootNumCoins;
    // With 4 kills and 1 headshot this is 4 * 25 + 1 * 50 = 150 coins.
    rewardCoins = oa.RewardCoins = oa.killedCoins + oa.headShootCoins;
    oa.time = allSecond;
    if (OverPanel* panel = OverPanel::Instance.Get()) panel->ShowOverPanel(oa);
    ShowControls(false);
}

void GameControll::PlayDie() {
    // The soldiers fight on after the end: a death then leaves the pending result as it is.
    if (gameover) return;
    isWin = false;
    if (GameMgr* mgr = GameMgr::Instance.Get(); mgr && mgr->healthController && mgr->healthController->cameraAnim)
        mgr->healthController->cameraAnim->DieShake();
    GameOver();
}

// Brings the player back after the end of a battle. Clearing gameover lets the clock run again and
// lets a later GameOver take effect; health and its bar are both refilled so that they agree.
void GameControll::ResPlayerByVideo() {
    gameover = false;
    HealthController* health = GameMgr::Instance ? GameMgr::Instance->healthController.Get() : nullptr;
    if (health && health->cameraAnim) health->cameraAnim->ResDisShake();
    if (OverPanel* panel = OverPanel::Instance.Get()) panel->Hide();
    ShowControls(true);
    if (TouchMove* move = TouchMove::Instance.Get()) move->Rest();
    if (TouchRotate* look = TouchRotate::Instance.Get()) look->Rest();
    if (health) health->CurrentHP = health->maxHP;
    SetHealthBar(1);
    GameWin();
}

// Pays the sum that ShowOver last stored, so it has to come after ShowOver.
void GameControll::GetGameReward() {
    if (PlayerProxy::Instance) PlayerProxy::Instance->AddCoins(rewardCoins);
}

// Runs at the first hit on each first-wave soldier, but only the first call finds soldiers in the
// list. Moving the list into a local one makes later calls send nobody, and keeps the loop
// unaffected if the member changes meanwhile.
void GameControll::RegisterPlayer() {
    if (AudioSourceManager* sounds = AudioSourceManager::Instance.Get()) sounds->PlayBackGroundMusic("BGM");
    if (playerTargetScript) playerTargetScript->Register();
    const auto wave = std::move(fristBaseScriptsList);
    fristBaseScriptsList.clear();
    for (const auto& bs : wave)
        if (bs) SendAtPlayer(*bs);
}

// Makes the soldier notice the first enemy it already knows, if there is one, and then sets the
// player as its target. Without a player target only the first step happens.
void GameControll::SendAtPlayer(SoldierBrain& bs) {
    SoldierTarget& own = bs.target();
    if (!own.knownEnemies.empty()) own.Notice(own.knownEnemies.front());
    if (SoldierTarget* target = playerTargetScript.Get())
        bs.SetTarget(&target->transform(),
                     target->sightPoint ? target->sightPoint : engine::Handle<engine::Transform>(&target->transform()));
}

// Connects the death handlers of a new soldier and sets its strength by the current level. Call it
// once per soldier, since each call adds the handlers again.
void GameControll::SetAIGrade(SoldierBrain& bs, SoldierGun& gs, OnAIDeth::Handler func) {
    bs.Died.Add(std::move(func));
    // The body lies a while; its marker leaves the minimap at the death.
    if (MinimapMarker* marker = bs.GetComponent<MinimapMarker>()) {
        engine::Handle<MinimapMarker> mark(marker);
        bs.Died.Add([mark](bool, int) {
            if (mark) mark->OnDie();
        });
    }
    const int level =
        MapProxy::Instance && MapProxy::Instance->currentMap ? MapProxy::Instance->currentMap->CurrentLevel() : 1;
    // Level 17 is below 21, so it skips the first row and takes the second, with 250 hit points
    // and damage 9.
    for (const DifficultyRow& row : kDifficulty) {
        if (level < row.fromLevel) continue;
        bs.fullSpeed = row.fullSpeed;
        bs.alertSpeed = row.alertSpeed;
        bs.idleSpeed = row.idleSpeed;
        bs.health().hitPoints = row.hitPoints;
        gs.damage = row.damage;
        gs.maxFiringAngle = row.maxFiringAngle;
        return;
    }
}

// Prepares kReservedSoldiers copies of each template, from which SpawnSoldier draws later.
void GameControll::ReserveSoldiers() {
    for (const auto& proto : ai2) soldierReserve.Fill(proto, kReservedSoldiers);
}

SoldierBrain* GameControll::SpawnSoldier(const engine::Transform& point) {
    if (ai2.empty()) {
        engine::Log::Error("the battle has no enemy soldier templates");
        return nullptr;
    }
    // Each template is equally likely. The empty check above matters, since an empty list has no
    // valid index to draw.
    return SpawnSoldier(ai2[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ai2.size())))], point);
}

SoldierBrain* GameControll::SpawnSoldier(const engine::Handle<engine::Object>& proto, const engine::Transform& point) {
    if (!proto) return nullptr;
    // Only the position comes from the spawn point; its rotation is ignored and each soldier
    // starts with the same one.
    engine::Object& copy = soldierReserve.Instantiate(*proto, point.position(), engine::Quaternion(1, 0, 0, 0));
    SoldierBrain* bs = copy.GetComponent<SoldierBrain>();
    if (!bs) engine::Log::Errorf("the enemy template \"{}\" has no SoldierBrain", proto->name());
    return bs;
}

// Spawns up to count soldiers, one per randomly kept spawn point, so a level with fewer points
// gives a smaller wave. They are not sent at the player here but put in fristBaseScriptsList for
// RegisterPlayer. With countLive false, currentLiveEnemy is left to the caller.
std::vector<SoldierBrain*> GameControll::SpawnFirstWave(int count, const OnAIDeth::Handler& onDeath, bool countLive) {
    std::vector<SoldierBrain*> wave;
    if (!currentLevel) return wave;
    // A copy, because KeepRandom cuts the list down and the level's own points are needed again
    // for later waves.
    auto points = currentLevel->spawnEnemyPoint;
    KeepRandom(points, static_cast<std::size_t>(std::max(count, 0)));
    for (const auto& point : points) {
        if (!point) continue;
        SoldierBrain* bs = SpawnSoldier(*point);
        if (!bs) continue;
        fristBaseScriptsList.emplace_back(bs);
        // The hit may come after this controller has been replaced, so Runs is asked before self
        // is used.
        bs->health().FirstHit.Add([self = this] {
            if (Runs(self)) self->RegisterPlayer();
        });
        SetAIGrade(*bs, bs->gun(), onDeath);
        if (countLive) ++currentLiveEnemy;
        wave.push_back(bs);
    }
    return wave;
}

// Keeps one point more than asked and leaves the last one unused: num 3 keeps 4 points, if the
// level has that many, and fills 3. These soldiers are sent at the player at once and counted as
// live.
void GameControll::SpawnRefillWave(int num, const OnAIDeth::Handler& onDeath) {
    if (!currentLevel) return;
    auto points = currentLevel->spawnEnemyPoint;
    KeepRandom(points, static_cast<std::size_t>(std::max(num + 1, 0)));
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        if (!points[i]) continue;
        SoldierBrain* bs = SpawnSoldier(*points[i]);
        if (!bs) continue;
        SetAIGrade(*bs, bs->gun(), onDeath);
        SendAtPlayer(*bs);
        ++currentLiveEnemy;
    }
}

// Spawns a single soldier at a random point and sends it at the player. Unlike SpawnRefillWave it
// doesn't touch currentLiveEnemy, so counting is up to the caller, who must also expect null when
// there is no usable point or template.
SoldierBrain* GameControll::SpawnReinforcement(const OnAIDeth::Handler& onDeath) {
    if (!currentLevel || currentLevel->spawnEnemyPoint.empty()) return nullptr;
    const auto& points = currentLevel->spawnEnemyPoint;
    const auto& point = points[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(points.size())))];
    if (!point) return nullptr;
    SoldierBrain* bs = SpawnSoldier(*point);
    if (!bs) return nullptr;
    SendAtPlayer(*bs);
    SetAIGrade(*bs, bs->gun(), onDeath);
    return bs;
}

}  // namespace tf
