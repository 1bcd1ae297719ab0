/*
 * Runs a grenade from activation to blast, once per activation, so a pooled object can be used
 * again. Enabling it renews the collision exemption with the player and starts the fuse; when that
 * ends, Detonate shows the effect, then damages and pushes the colliders in reach, and deactivates
 * the object.
 */
#include "world/ExplosiveObject.h"

#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vectors.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "player/HealthController.h"
#include "player/Layers.h"
#include "player/MoveController.h"
#include "player/Surface.h"
#include "world/ExplosionScript.h"
#include "world/PoolManager.h"

namespace tf {
namespace {
constexpr const char* kEffectPool = "ExplosionPlay";
}

void ExplosiveObject::Awake() {
    // Must come before IgnoreThrower, which does nothing while col is null.
    col = GetComponent<engine::Collider>();
    IgnoreThrower();
}

void ExplosiveObject::IgnoreThrower() {
    // Without a player or a capsule collider there is nobody to exempt, and the call is a no-op.
    const MoveController* player = MoveController::Instance.Get();
    const engine::Collider* thrower = player ? player->playerCapsuleCollider.Get() : nullptr;
    if (col && thrower) engine::PhysicsWorld::Of(world()).IgnoreCollision(*col, *thrower);
}

void ExplosiveObject::OnEnable() {
    // The player may have been spawned again since this grenade was made.
    IgnoreThrower();
    StartCoroutine(Detonate());
}

engine::Routine ExplosiveObject::Detonate() {
    co_await engine::WaitSeconds(damageDelay);
    const engine::Vector3 center = transform().position();
    if (engine::Object* effect = PoolManager::Instance().GetObject(kEffectPool, center, engine::IdentityRotation())) {
        effect->transform().SetPosition(center);
        effect->SetActive(true);
    }
    auto& physics = engine::PhysicsWorld::Of(world());
    physics.OverlapSphere(center, radius, inBlast_, blastMask);
    for (engine::Collider* c : inBlast_) {
        if (&c->transform() == &transform()) continue;
        const engine::Vector3 at = c->transform().position();
        // A blocked line skips the push as well as the damage. The sphere and the line use
        // separate masks, so what blocks a blast can differ from what it hurts.
        if (physics.Linecast(at, center, obstructionMask)) continue;
        hitCollider = c;
        engine::Object& target = c->gameObject();
        // This faded value serves as a threshold; the receiver is passed the full explosionDamage.
        // With damage 200 and radius 7, a target at 3.5 scores 100 and one at 6.99 about 0.3,
        // which is too little.
        explosionDamageAmt = explosionDamage * engine::Clamp01(1 - engine::Distance(center, at) / radius);
        if (explosionDamageAmt >= 1) {
            if (target.layer() == Layers::EnemyHitBox) {
                const Surface* s = target.GetComponent<Surface>();
                if (IDamage* receiver = s ? s->damage() : nullptr)
                    receiver->ApplyDamage(explosionDamage, center - at, center, &transform(), isPlayer, true);
            } else if (target.layer() == Layers::Player) {
                if (auto* health = target.GetComponent<HealthController>())
                    health->ExplosionDamage(ExplosionScript::kPlayerDamage, 1, center - at);
            }
        }
        if (auto* body = target.GetComponent<engine::Rigidbody>())
            body->AddExplosionForce(blastForce * body->mass(), center, radius, ExplosionScript::kUpwardsModifier,
                                    engine::ForceMode::Impulse);
    }
    // Comes last, after the loop has finished using this object's transform and blast list.
    gameObject().SetActive(false);
}

}  // namespace tf
