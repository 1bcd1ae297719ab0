/*
 * Gives ApplyDamage an empty body, so a hit changes nothing here.
 */
#include "player/DamageBase.h"

namespace tf {

void DamageBase::ApplyDamage(float, engine::Vector3, engine::Vector3, engine::Transform*, bool, bool) {}

}  // namespace tf
