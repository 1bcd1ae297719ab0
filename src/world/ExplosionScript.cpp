/*
 * Plays out one blast as a coroutine that starts each time the object is enabled. It gathers the
 * colliders within the radius, hurts those in clear view, pushes the rigid bodies among them and
 * finally hides the object through PoolManager. Damage travels from a hit collider's Surface to
 * its IDamage receiver, or straight to the player's HealthController.
 */
#include "world/ExplosionScript.h"

#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "player/HealthController.h"
#include "player/Layers.h"
#include "player/Surface.h"
#include "world/PoolManager.h"

namespace tf {

void ExplosionScript::OnEnable() { StartCoroutine(Detonate()); }

engine::Routine ExplosionScript::Detonate() {
    co_await engine::NextFrame{};
    auto& physics = engine::PhysicsWorld::Of(world());
    const engine::Vector3 center = transform().position();
    physics.OverlapSphere(center, explosionRadius, inBlast_, layerMask);
    for (engine::Collider* c : inBlast_) {
        engine::Object& target = c->gameObject();
        const engine::Vector3 at = c->transform().position();
        if (&c->transform() != &transform() && !physics.Linecast(at, center, layerMask)) {
            const float d = engine::Distance(center, at);
            // Distance decides whether damage is dealt, not how much: with damage 10 and radius 5,
            // a target at 4 scores 2 and is passed the full 10, while one at 4.8 scores 0.4 and
            // gets none.
            if (explosionDamage * engine::Clamp01(1 - d / explosionRadius) >= 1) {
                const int layer = target.layer();
                if (layer == Layers::Damageable || layer == Layers::EnemyHitBox) {
                    const Surface* s = target.GetComponent<Surface>();
                    if (IDamage* receiver = s ? s->damage() : nullptr) {
                        const engine::Vector3 dir =
                            layer == Layers::Damageable ? engine::Vector3{0, 0, 0} : center - at;
                        receiver->ApplyDamage(explosionDamage, dir, center, &transform(), false, true);
                    }
                } else if (layer == Layers::Player) {
                    if (auto* health = target.GetComponent<HealthController>())
                        health->ExplosionDamage(kPlayerDamage, 1, center - at);
                }
            }
        }
        // Outside the line and damage tests, so a body behind cover is pushed too. Scaling by mass
        // cancels the mass in an impulse, so light and heavy bodies gain like speeds.
        if (auto* body = target.GetComponent<engine::Rigidbody>())
            body->AddExplosionForce(upwardsPower * body->mass(), center, explosionRadius, kUpwardsModifier,
                                    engine::ForceMode::Impulse);
    }
    co_await engine::WaitSeconds(1);
    PoolManager::Instance().HideObject(&gameObject());
}

}  // namespace tf
