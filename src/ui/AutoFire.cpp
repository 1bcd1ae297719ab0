/*
 * Holds the look area's isShoot while an enemy is under the crosshair. Update sets it again in
 * each frame on target, and losing the target, the weapon or the look area leads to Release.
 */
#include "ui/AutoFire.h"

#include "core/ControlSet.h"
#include "player/CrosshairTarget.h"
#include "player/WeaponBehaviour.h"
#include "player/WeaponsManager.h"
#include "ui/TouchRotate.h"

namespace tf {
namespace {

bool FingerFiring(const TouchRotate& look) {
    return (look.touchItem1 && look.touchItem1->isShoot) || (look.touchItem2 && look.touchItem2->isShoot);
}

}  // namespace

void AutoFire::OnEnable() { on = ControlSet{}.AutoFire(); }

void AutoFire::OnDisable() { Release(); }

// holding_ tells whether this component set the input, so a shot it didn't start is left alone. A
// finger still firing keeps isShoot up, though this hold ends.
void AutoFire::Release() {
    if (!holding_) return;
    holding_ = false;
    if (TouchRotate* look = TouchRotate::Instance.Get(); look && !FingerFiring(*look)) look->isShoot = false;
}

void AutoFire::Update() {
    if (!on) return;
    TouchRotate* look = TouchRotate::Instance.Get();
    WeaponsManager* weapons = WeaponsManager::Instance.Get();
    const WeaponBehaviour* weapon = weapons && !weapons->GrenadeInHand() ? weapons->CurrentWeapon() : nullptr;
    const bool onTarget =
        look && look->isActiveAndEnabled() && weapon && weapon->enabled() && EnemyUnderCrosshair(*weapon);
    if (!onTarget) {
        Release();
        return;
    }
    // A sniper rifle lets go after each shot; holding again fires it at its own rate.
    look->isShoot = true;
    holding_ = true;
}

}  // namespace tf
