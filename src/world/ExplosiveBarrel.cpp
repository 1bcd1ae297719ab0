/*
 * Counts damage down to an explosion and brings the barrel back after a delay. ApplyDamage starts
 * Explode when health runs out, and Explode sets the exploded flag, under which further hits are
 * dropped until the barrel has returned.
 */
#include "world/ExplosiveBarrel.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "world/PoolManager.h"

namespace tf {

void ExplosiveBarrel::Awake() { currentHealth = health; }

void ExplosiveBarrel::SetPresent(bool present) {
    // The barrel's own object stays active; the model and the colliders alone are switched.
    if (model) model->SetActive(present);
    for (auto* c : gameObject().GetComponents<engine::Collider>()) c->SetEnabled(present);
}

void ExplosiveBarrel::ApplyDamage(float damage, engine::Vector3, engine::Vector3, engine::Transform*, bool, bool) {
    if (exploded) return;
    currentHealth -= damage;
    if (currentHealth <= 0 && gameObject().activeInHierarchy()) StartCoroutine(Explode());
}

engine::Routine ExplosiveBarrel::Explode() {
    exploded = true;
    // Gone first, so that the barrel's own body neither blocks nor feels its blast.
    SetPresent(false);
    const engine::Vector3 at = transform().position();
    // Without a pooled object there is no blast, yet the barrel still vanishes and returns.
    if (engine::Object* blast = PoolManager::Instance().GetObject(kExplosionPool, at, engine::IdentityRotation()))
        blast->SetActive(true);
    co_await engine::WaitSeconds(respawnDelay);
    SetPresent(true);
    currentHealth = health;
    exploded = false;
}

}  // namespace tf
