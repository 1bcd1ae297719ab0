/*
 * Runs a range session through the player and the HUD panels. Awake registers the component as the
 * current match, Start spawns the player, hooks its death and fills the counters, and Update keeps
 * the clock. A death raises DieOver, which starts Revive; that routine waits and then restores the
 * hit points of the same player instead of spawning another. The HUD, the player's controller and
 * the medikit store are reached through shared instances, so each is tested before use.
 */
#include "player/FiringRange.h"

#include "core/Player.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/CameraAnimations.h"
#include "player/HealthController.h"
#include "player/MoveController.h"
#include "player/PlayerSpawn.h"
#include "player/WeaponBehaviour.h"
#include "player/WeaponsManager.h"
#include "ui/PlayControll.h"

#include <fmt/format.h>

namespace tf {

void FiringRange::Awake() {
    Instance = this;
    GamePanel::match = this;
}

void FiringRange::OnDestroy() {
    // Clears the pointer only if it is still ours, so a range that registered later keeps its
    // place.
    if (GamePanel::match == this) GamePanel::match = nullptr;
}

void FiringRange::Start() {
    if (!playerTemplate) {
        engine::Log::Error("the firing range has no player template");
        return;
    }
    const engine::Vector3 at = startPoint ? startPoint->position() : transform().position();
    const engine::Quaternion facing = startPoint ? startPoint->rotation() : transform().rotation();
    player = SpawnPlayer(*playerTemplate, at, facing);
    if (auto* health = player->GetComponent<HealthController>()) {
        // The player's health keeps this callback, so it holds a handle and tests it rather than
        // count on the range still existing.
        engine::Handle<FiringRange> self(this);
        health->DieOver.Add([self] {
            if (self) self->StartCoroutine(self->Revive());
        });
    }
    ShowCounters();
}

void FiringRange::ShowCounters() const {
    if (GamePanel* hud = GamePanel::Instance.Get()) {
        hud->LifeInit();
        if (hud->imgHp) hud->imgHp->fillAmount = 1;
        if (hud->txtMedikit && PlayerProxy::Instance)
            hud->txtMedikit->text = std::to_string(PlayerProxy::Instance->Medikit());
        if (hud->txtKilled) hud->txtKilled->text = std::to_string(targetsDown);
    }
    PlayControll* panel = PlayControll::Instance.Get();
    WeaponsManager* manager = WeaponsManager::Instance.Get();
    if (panel && panel->txtGrenade && manager && manager->Grenade)
        panel->txtGrenade->text = std::to_string(manager->Grenade->magsRemaining);
}

void FiringRange::Update() {
    clock_ += engine::Time::deltaTime();
    const int second = static_cast<int>(clock_);
    // Redraws when the second changes instead of every frame. shownSecond_ starts at -1, so second
    // 0 is drawn too.
    if (second == shownSecond_) return;
    shownSecond_ = second;
    GamePanel* hud = GamePanel::Instance.Get();
    if (!hud || !hud->txtTime) return;
    char buffer[16];
    // 125 seconds gives 02:05, and minutes wrap to 00 after 99. format_to_n writes no terminator,
    // so the length of the text comes from end.
    const auto end = fmt::format_to_n(buffer, sizeof buffer, "{:02}:{:02}", second / 60 % 100, second % 60).out;
    hud->txtTime->text.assign(buffer, end);
}

void FiringRange::TargetDown() {
    ++targetsDown;
    if (GamePanel* hud = GamePanel::Instance.Get(); hud && hud->txtKilled)
        hud->txtKilled->text = std::to_string(targetsDown);
}

engine::Routine FiringRange::Revive() {
    engine::Handle<HealthController> health =
        MoveController::Instance ? MoveController::Instance->healthController : nullptr;
    if (health && health->cameraAnim) health->cameraAnim->DieShake();
    co_await engine::WaitSeconds(kReviveDelay);
    // The player may have gone during the wait, so the handle is tested again.
    if (!health) co_return;
    if (health->cameraAnim) health->cameraAnim->ResDisShake();
    // Hits count again from here, because HealthController ignores them while the hit points are
    // not above zero.
    health->CurrentHP = health->maxHP;
    if (GamePanel* hud = GamePanel::Instance.Get()) {
        if (hud->imgHp) hud->imgHp->fillAmount = 1;
        hud->HPBar(false);
    }
}

void FiringRange::GamePause() {}

bool FiringRange::ShowPausePanel() { return false; }

void FiringRange::PlayerUesMedikit() {
    // Without a medikit to take, neither health nor the HUD changes.
    if (!PlayerProxy::Instance || !PlayerProxy::Instance->GetOneMedikit()) return;
    HealthController* health = MoveController::Instance ? MoveController::Instance->healthController.Get() : nullptr;
    if (health) health->CurrentHP = health->maxHP;
    if (GamePanel* hud = GamePanel::Instance.Get()) {
        if (hud->imgHp && health) hud->imgHp->fillAmount = health->CurrentHP / health->maxHP;
        if (hud->txtMedikit) hud->txtMedikit->text = std::to_string(PlayerProxy::Instance->Medikit());
        hud->HPBar(false);
    }
}

void FiringRange::PlayingSpawn() {}

}  // namespace tf
