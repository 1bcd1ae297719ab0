#pragma once

#include "engine/math/Types.h"

namespace engine {
class Transform;
}

namespace tf {

// Everything the weapons and explosions can damage. The receiver decides what the damage
// does (hit boxes multiply it, tanks lose armour, targets fall over).
class IDamage {
public:
    virtual ~IDamage() = default;
    virtual void ApplyDamage(float damage, engine::Vector3 attackDir, engine::Vector3 attackerPos,
                             engine::Transform* attacker, bool isPlayer, bool isExplosion) = 0;
};

}  // namespace tf
