#pragma once

#include "engine/core/Fields.h"
#include "player/DamageBase.h"

namespace tf {

// A firing-range target: takes hits through its Surface, shows the player's damage numbers,
// falls over when its health is gone and stands up again a few seconds later.
class RangeTarget final : public DamageBase {
public:
    float health = 100;
    float standUpDelay = 3;
    float currentHealth = 100;
    bool down = false;
    float damageTaken = 0;
    int hits = 0;

    static constexpr auto fields = engine::authored(engine::field("health", &RangeTarget::health),
                                                    engine::field("standUpDelay", &RangeTarget::standUpDelay));

    void Awake() override;
    void ApplyDamage(float damage, engine::Vector3 attackDir, engine::Vector3 attackerPos, engine::Transform* attacker,
                     bool isPlayer, bool isExplosion) override;

private:
    engine::Routine FallAndRise();
    engine::Quaternion upright_{1, 0, 0, 0};
};

}  // namespace tf
