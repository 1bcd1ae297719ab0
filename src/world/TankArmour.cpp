/*
 * Looks up the owning tank once on waking and forwards hits to it unchanged, so hit points are
 * kept by the tank alone.
 */
#include "world/TankArmour.h"

#include "engine/core/Object.h"
#include "world/TankComponent.h"

namespace tf {

void TankArmour::Awake() {
    // Without a parent tank_ stays empty, and hits on the part are dropped.
    if (engine::Transform* parent = transform().parent())
        tank_ = parent->gameObject().GetComponentInParent<TankComponent>();
}

void TankArmour::ApplyDamage(float damage, engine::Vector3 attackDir, engine::Vector3 attackerPos,
                             engine::Transform* attacker, bool isPlayer, bool isExplosion) {
    if (TankComponent* tank = tank_.Get())
        tank->ApplyDamage(damage, attackDir, attackerPos, attacker, isPlayer, isExplosion);
}

}  // namespace tf
