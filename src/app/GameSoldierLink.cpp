/*
 * Passes what the soldier kit asks for on to the game's own objects: a shot's damage to the player
 * or a surface's receiver, and marks, tracers, flashes, sounds and HUD messages to the managers
 * that own them. The kit reaches it through the one object that WireSoldierKit installs, whose
 * only state is headShotCounter. The mark, bullet, sound and HUD managers are looked up on each
 * call, and a request is dropped while its manager does not exist.
 */
#include "app/GameSoldierLink.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "platform/soldier/SoldierComponents.h"
#include "player/BulletMarkManager.h"
#include "player/HealthController.h"
#include "player/Surface.h"
#include "ui/GamePanel.h"
#include "world/AudioSourceManager.h"
#include "world/BulletPool.h"
#include "world/PoolManager.h"

namespace tf::app {

// Built on the first call and kept until the process ends, so the pointer handed to Install stays
// valid.
GameSoldierLink& GameSoldierLink::Instance() {
    static GameSoldierLink link;
    return link;
}

// The search for the player goes up through the parents, so a hit on a child collider counts, and
// the early return keeps that hit from damaging a surface too. Both directions point back toward
// the gun: from the collider's position for the player, from the hit point for a receiver.
void GameSoldierLink::DamageByShot(const engine::RaycastHit& hit, float damage, const engine::Vector3& gunPosition,
                                   engine::Transform& shooter) {
    engine::Object& hitObject = hit.gameObject();
    if (auto* player = hitObject.GetComponentInParent<HealthController>()) {
        player->BulletDamage(damage, gunPosition - hit.collider->transform().position());
        return;
    }
    if (auto* surface = hitObject.GetComponent<Surface>())
        if (IDamage* receiver = surface->damage())
            receiver->ApplyDamage(damage, gunPosition - hit.point, gunPosition, &shooter, false, false);
}

void GameSoldierLink::BulletMark(const engine::RaycastHit& hit) {
    BulletMarkManager* marks = BulletMarkManager::Instance.Get();
    // A hit on the player shows as damage; a mark would stick to the player's body, in view.
    if (!marks || hit.gameObject().GetComponentInParent<HealthController>()) return;
    const auto* surface = hit.gameObject().GetComponent<Surface>();
    // Marks stick to what cannot be damaged and stay where they were made on what can.
    const bool attach = !surface || !surface->damage();
    // Without a Surface the mark is that of concrete; the rotation turns its up axis onto the hit
    // normal.
    marks->GetBulletMark(surface ? surface->GetSurface() : SurfaceType::Concrete, hit.point,
                         engine::FromToRotation(engine::kUp, hit.normal), &hit.transform(), attach);
}

void GameSoldierLink::Tracer(const engine::Vector3& pos, const engine::Vector3& forward, const engine::Vector3& endPos,
                             float t, bool targetPos) {
    if (BulletPool* pool = BulletPool::Instance.Get()) pool->GetBullet(pos, forward, endPos, t, targetPos);
}

void GameSoldierLink::MuzzleFlash(const engine::Vector3& position, const engine::Vector3& forward) {
    auto& pools = PoolManager::Instance();
    engine::Object* flash = pools.GetObject(kMuzzleFlashPool);
    if (!flash) return;
    // Placed before it is activated, so it does not show at the place of its last use.
    flash->transform().SetPositionAndRotation(position, engine::LookRotation(forward));
    flash->SetActive(true);
    pools.HideObject(flash, kMuzzleFlashTime);
}

engine::Object* GameSoldierLink::TakeFromPool(std::string_view poolName) {
    return PoolManager::Instance().GetObject(poolName);
}

void GameSoldierLink::ReturnToPool(engine::Object& pooled) { PoolManager::Instance().HideObject(&pooled); }

void GameSoldierLink::PlayAudio(engine::AudioSource& source, std::string_view clip) {
    if (AudioSourceManager* sounds = AudioSourceManager::Instance.Get()) sounds->PlayAudio(source, clip);
}

void GameSoldierLink::PlayGameSound(std::string_view clip) {
    if (AudioSourceManager* sounds = AudioSourceManager::Instance.Get()) sounds->PlayGameSound(clip);
}

void GameSoldierLink::ShowDamage(float damage) {
    if (GamePanel* hud = GamePanel::Instance.Get()) hud->ShowDamage(damage);
}

void GameSoldierLink::CountHeadShot() {
    // Calling an empty std::function throws, so a hit with no counter set goes uncounted.
    if (headShotCounter) headShotCounter();
}

void GameSoldierLink::ShowHeadShot() {
    if (GamePanel* hud = GamePanel::Instance.Get()) hud->HeadShoot();
}

void WireSoldierKit() {
    RegisterSoldierComponents();
    SoldierGameLink::Install(&GameSoldierLink::Instance());
}

}  // namespace tf::app
