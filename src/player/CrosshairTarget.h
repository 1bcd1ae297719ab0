#pragma once

namespace engine {
class Collider;
}

namespace tf {

class WeaponBehaviour;

// The enemy hit box the crosshair rests on: the first thing the weapon's shot ray (or a ray
// thickened to radius) meets within its range, if that is an enemy hit box. Cover in between
// hides it.
engine::Collider* EnemyUnderCrosshair(const WeaponBehaviour& weapon, float radius = 0);

}  // namespace tf
