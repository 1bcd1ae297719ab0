#pragma once

#include "player/DamageBase.h"

namespace tf {

class TankComponent;

// The damage receiver of a tank's part that has a collider of its own (the turret): it passes
// the hits on to the tank it belongs to.
class TankArmour final : public DamageBase {
public:
    void Awake() override;
    void ApplyDamage(float damage, engine::Vector3 attackDir, engine::Vector3 attackerPos, engine::Transform* attacker,
                     bool isPlayer, bool isExplosion) override;

private:
    engine::Handle<TankComponent> tank_;
};

}  // namespace tf
