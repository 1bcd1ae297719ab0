/*
 * Slows the look over an enemy and turns the view along with the enemy's motion. LateUpdate
 * compares the enemy's position with the one stored a frame earlier and hands a share of the angle
 * between them to the two look controllers. LookScale keeps no state and tests the crosshair anew
 * at each call.
 */
#include "ui/AimAssist.h"

#include "core/ControlSet.h"
#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "player/CrosshairTarget.h"
#include "player/MouseController.h"
#include "player/MoveController.h"
#include "player/WeaponBehaviour.h"
#include "player/WeaponsManager.h"
#include "ui/TouchRotate.h"

#include <cmath>

namespace tf {
namespace {

// Null with a grenade in hand or a disabled weapon, which turns off both the slowing and the
// following.
const WeaponBehaviour* Gun() {
    const WeaponsManager* weapons = WeaponsManager::Instance.Get();
    const WeaponBehaviour* weapon = weapons && !weapons->GrenadeInHand() ? weapons->CurrentWeapon() : nullptr;
    return weapon && weapon->enabled() ? weapon : nullptr;
}

// Turns a look controller by an angle in degrees, whatever its sensitivity.
void Turn(MouseController* look, float degrees, bool yaw) {
    if (!look || degrees == 0) return;
    const bool aiming = MoveController::Instance && MoveController::Instance->isAiming();
    const float sensitivity = (yaw ? look->sensitivityX : look->sensitivityY) * (aiming ? 0.5f : 1.0f);
    // Dividing cancels the controller's own scaling: 2 degrees at sensitivity 0.5 are passed as 4,
    // or as 8 while aiming. A sensitivity of zero can't be divided by, so no turn is made.
    if (sensitivity <= 0) return;
    yaw ? look->PlayerRotate(degrees / sensitivity, 0) : look->PlayerRotate(0, degrees / sensitivity);
}

}  // namespace

void AimAssist::Awake() { Instance = this; }

void AimAssist::OnEnable() {
    const ControlSet options;
    on = options.AimAssist();
    strength = options.AimAssistStrength();
    target_ = {};
}

float AimAssist::LookScale() {
    const AimAssist* assist = Instance.Get();
    if (!assist || !assist->on || !assist->isActiveAndEnabled()) return 1;
    const WeaponBehaviour* weapon = Gun();
    if (!weapon || !EnemyUnderCrosshair(*weapon, kReach)) return 1;
    // At strength 0.5 this is 1 - 0.65 * 0.5 = 0.675; strength 0 leaves the look at full speed.
    return 1 - (1 - kSlowest) * assist->strength;
}

void AimAssist::LateUpdate() {
    if (!on) return;
    const WeaponBehaviour* weapon = Gun();
    engine::Collider* enemy = weapon ? EnemyUnderCrosshair(*weapon, kReach) : nullptr;
    if (!enemy) {
        target_ = {};
        return;
    }
    const engine::Vector3 now = enemy->transform().position();
    const TouchRotate* area = TouchRotate::Instance.Get();
    // lastSeen_ belongs to target_, so a newly met enemy is just recorded and followed from the
    // next frame on.
    if (target_.Get() == enemy && area && weapon->mainCamera) {
        // The share of the enemy's sideways and upward motion, seen from the eye, that the
        // view takes up this frame.
        const engine::Transform& eye = weapon->mainCamera->transform();
        // Both points are seen from the eye as it stands now, so the player's own turning isn't
        // taken for enemy motion. An enemy going from (0, 0, 10) to (1, 0, 10) moves 5.7 degrees,
        // of which strength 0.5 follows 1.14.
        const engine::Vector3 before = eye.InverseTransformPoint(lastSeen_);
        const engine::Vector3 after = eye.InverseTransformPoint(now);
        const float yaw = (std::atan2(after.x, after.z) - std::atan2(before.x, before.z)) * engine::Rad2Deg;
        const float pitch = (std::atan2(after.y, after.z) - std::atan2(before.y, before.z)) * engine::Rad2Deg;
        Turn(area->PlayerBady.Get(), yaw * kFollow * strength, true);
        Turn(area->PlayerHealth.Get(), pitch * kFollow * strength, false);
    }
    target_ = enemy;
    lastSeen_ = now;
}

}  // namespace tf
