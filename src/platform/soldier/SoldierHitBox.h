#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "platform/IDamage.h"

namespace tf {

class SoldierHealth;

// One part of a soldier that weapons hit (on the enemy hit-box layer): it multiplies the damage
// for its part and hands it to the soldier's health. A head counts the player's bullet hits as
// head hits.
class SoldierHitBox final : public engine::Component, public IDamage {
public:
    float damageMultiplier = 1;
    bool isHead = false;

    static constexpr auto fields = engine::authored(engine::field("damageMultiplier", &SoldierHitBox::damageMultiplier),
                                                    engine::field("isHead", &SoldierHitBox::isHead));

    SoldierHealth* health() const { return health_.Get(); }

    void ApplyDamage(float damage, engine::Vector3 attackDir, engine::Vector3 attackerPos, engine::Transform* attacker,
                     bool isPlayer, bool isExplosion) override;

    void Awake() override;

private:
    engine::Handle<SoldierHealth> health_;
};

}  // namespace tf
