#pragma once

#include "engine/math/Types.h"

#include <string_view>

namespace engine {
class AudioSource;
class Object;
class Transform;
struct RaycastHit;
}  // namespace engine

namespace tf {

// What the soldiers ask of the game they fight in: damage to the player and to the scene's
// damageable objects, bullet marks, muzzle flashes, tracers, pooled grenades and explosions, sounds
// and the HUD.
// The application installs the game's link at start-up; without one the soldiers still perceive,
// move, fight one another and die, but touch nothing of the game.
class SoldierGameLink {
public:
    virtual ~SoldierGameLink() = default;

    // The link in use: the installed one, or one that does nothing.
    static SoldierGameLink& Current();
    // Installs a link (none: back to the one that does nothing). The caller keeps it alive.
    static void Install(SoldierGameLink* link);

    // A soldier's shot hit a collider that is not a soldier's hit box: the player's collider
    // takes bullet damage, a damageable surface gets the damage through its receiver.
    virtual void DamageByShot(const engine::RaycastHit& hit, float damage, const engine::Vector3& gunPosition,
                              engine::Transform& shooter) = 0;
    // The mark of a soldier's bullet on what it hit, chosen by the hit object's surface.
    virtual void BulletMark(const engine::RaycastHit& hit) = 0;
    // A tracer from the scene's bullet pool: to endPos in t seconds when targetPos is set,
    // otherwise straight along forward for t seconds.
    virtual void Tracer(const engine::Vector3& pos, const engine::Vector3& forward, const engine::Vector3& endPos,
                        float t, bool targetPos) = 0;
    // A shot's flash at the muzzle, facing along the shot.
    virtual void MuzzleFlash(const engine::Vector3& position, const engine::Vector3& forward) = 0;
    // A copy from a named pool (inactive if reused), or none.
    virtual engine::Object* TakeFromPool(std::string_view poolName) = 0;
    virtual void ReturnToPool(engine::Object& pooled) = 0;
    // Plays a named clip on the soldier's own source.
    virtual void PlayAudio(engine::AudioSource& source, std::string_view clip) = 0;
    virtual void PlayGameSound(std::string_view clip) = 0;
    // The player's damage to a soldier, as the HUD's floating number.
    virtual void ShowDamage(float damage) = 0;
    // The player hit a head: the match counts it, and the HUD shows the banner.
    virtual void CountHeadShot() = 0;
    virtual void ShowHeadShot() = 0;
};

}  // namespace tf
