/*
 * Casts from the weapon's camera along its view with the weapon's own range and mask, then accepts
 * the hit only if its layer is EnemyHitBox; a weapon without a camera finds nothing.
 */
#include "player/CrosshairTarget.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "player/Layers.h"
#include "player/WeaponBehaviour.h"

namespace tf {

engine::Collider* EnemyUnderCrosshair(const WeaponBehaviour& weapon, float radius) {
    if (!weapon.mainCamera) return nullptr;
    const engine::Transform& eye = weapon.mainCamera->transform();
    auto& physics = engine::PhysicsWorld::Of(weapon.world());
    // A sphere sweep also catches targets slightly off the centre line.
    const auto hit = radius > 0
                         ? physics.SphereCast(eye.position(), radius, eye.forward(), weapon.range, weapon.cullingMask)
                         : physics.Raycast(eye.position(), eye.forward(), weapon.range, weapon.cullingMask);
    if (!hit || !hit->collider || hit->collider->gameObject().layer() != Layers::EnemyHitBox) return nullptr;
    return hit->collider;
}

}  // namespace tf
