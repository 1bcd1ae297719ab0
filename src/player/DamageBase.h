#pragma once

#include "engine/core/Component.h"
#include "platform/IDamage.h"

namespace tf {

// The inert damage receiver: absorbs hits without effect. Damageable components that react
// derive from it and override ApplyDamage.
class DamageBase : public engine::Component, public IDamage {
public:
    void ApplyDamage(float damage, engine::Vector3 attackDir, engine::Vector3 attackerPos, engine::Transform* attacker,
                     bool isPlayer, bool isExplosion) override;
};

}  // namespace tf
