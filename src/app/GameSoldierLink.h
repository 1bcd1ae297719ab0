#pragma once

#include "platform/soldier/SoldierGameLink.h"

#include <functional>

namespace tf::app {

// The soldier kit's link to this game: the player's bullet damage, the damage receivers of the
// scene's surfaces, bullet marks, muzzle flashes, the bullet pool's tracers, the named pools, the
// sound player and the HUD.
class GameSoldierLink final : public SoldierGameLink {
public:
    // The pool of soldiers' muzzle flashes, and how long one shows: at least a frame at 15
    // frames a second.
    static constexpr const char* kMuzzleFlashPool = "MuzzleFlash";
    static constexpr float kMuzzleFlashTime = 0.07f;
    // The running match counts head hits through this; none outside a match.
    std::function<void()> headShotCounter;

    static GameSoldierLink& Instance();

    void DamageByShot(const engine::RaycastHit& hit, float damage, const engine::Vector3& gunPosition,
                      engine::Transform& shooter) override;
    void BulletMark(const engine::RaycastHit& hit) override;
    void Tracer(const engine::Vector3& pos, const engine::Vector3& forward, const engine::Vector3& endPos, float t,
                bool targetPos) override;
    void MuzzleFlash(const engine::Vector3& position, const engine::Vector3& forward) override;
    engine::Object* TakeFromPool(std::string_view poolName) override;
    void ReturnToPool(engine::Object& pooled) override;
    void PlayAudio(engine::AudioSource& source, std::string_view clip) override;
    void PlayGameSound(std::string_view clip) override;
    void ShowDamage(float damage) override;
    void CountHeadShot() override;
    void ShowHeadShot() override;
};

// Makes the soldier kit's components known to content and connects the kit to the game.
void WireSoldierKit();

}  // namespace tf::app
