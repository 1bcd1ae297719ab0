#include "ui/DesktopControls.h"

#include "engine/core/Time.h"
#include "ui/PlayControll.h"
#include "ui/TouchItem.h"
#include "ui/TouchMove.h"
#include "ui/TouchRotate.h"

namespace tf {

void DesktopControls::Update() {
    if (TouchMove* move = TouchMove::Instance.Get()) move->Steer(mapping.MoveVector());

    TouchRotate* look = TouchRotate::Instance.Get();
    if (look && look->isActiveAndEnabled()) {
        const engine::Vector2 delta = mapping.LookDelta(engine::Time::deltaTime());
        if (delta.x != 0 || delta.y != 0) TouchItem::Look(delta, look->PlayerBady.Get(), look->PlayerHealth.Get());
        // Pressing fire acts as a finger going down on the fire button, releasing it as lifting it.
        const bool held = mapping.FireHeld();
        if (held && !firing_) look->isShoot = true;
        if (!held && firing_) look->isShoot = false;
        firing_ = held;
    } else {
        firing_ = false;
    }

    PlayControll* panel = PlayControll::Instance.Get();
    if (!panel || !panel->gameObject().activeInHierarchy()) return;
    using engine::InputAction;
    if (mapping.ActionDown(InputAction::Jump)) panel->Jump();
    if (mapping.ActionDown(InputAction::Crouch)) panel->Crouch();
    if (mapping.ActionDown(InputAction::Aim)) panel->Aim();
    if (mapping.ActionDown(InputAction::Reload)) panel->CurrentWeaponReload();
    if (mapping.ActionDown(InputAction::SwitchWeapon)) panel->SwitchWeapon();
    if (mapping.ActionDown(InputAction::Grenade)) panel->GunSwitchGrenade();
}

}  // namespace tf
