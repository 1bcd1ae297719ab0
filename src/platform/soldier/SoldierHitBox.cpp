/*
 * Scales a hit for one body part and forwards it to the SoldierHealth found among its parents,
 * adding head shot feedback for the player.
 */
#include "platform/soldier/SoldierHitBox.h"

#include "engine/core/Object.h"
#include "platform/soldier/SoldierGameLink.h"
#include "platform/soldier/SoldierHealth.h"

namespace tf {

void SoldierHitBox::Awake() { health_ = GetComponentInParent<SoldierHealth>(); }

void SoldierHitBox::ApplyDamage(float damage, engine::Vector3 attackDir, engine::Vector3 attackerPos,
                                engine::Transform* attacker, bool isPlayer, bool isExplosion) {
    // SoldierHealth would refuse these hits too, but only after the head shot had been counted and
    // shown.
    if (!health_ || !health_->alive() || health_->FromOwnSide(attacker)) return;
    if (isHead && isPlayer && !isExplosion) {
        auto& link = SoldierGameLink::Current();
        link.CountHeadShot();
        link.PlayGameSound("HeadShoot");
        link.ShowHeadShot();
    }
    health_->ApplyDamage(damage * damageMultiplier, attackDir, attackerPos, attacker, isPlayer, isExplosion);
}

}  // namespace tf
