/*
 * Carries out weapon changes as timed routines: the old weapon is stopped and put away, its hide
 * time is waited out, and then the new one is drawn. Awake fills the equipped list on which the
 * slot index works. Player requests are refused while the manager isn't ready, the body is running
 * or another change is under way, and canSwitch records the answer. The grenade lies outside the
 * slots, so taking it out leaves currentWeapon pointing at the gun to come back to.
 */
#include "player/WeaponsManager.h"

#include "core/Weapon.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "player/MoveController.h"
#include "player/WeaponBehaviour.h"
#include "ui/PlayControll.h"

namespace tf {
namespace {

// Does nothing when the play panel or its button is absent, so changing weapons doesn't depend on
// the interface being there.
void ShowReloadButton(bool show) {
    PlayControll* panel = PlayControll::Instance.Get();
    if (panel && panel->btnReload) panel->btnReload->gameObject().SetActive(show);
}

// The weapon put away no longer aims, so the player's aim toggle starts over with the next
// one: one press aims it, and the look is no longer slowed.
void ResetAimToggle() {
    if (PlayControll* panel = PlayControll::Instance.Get()) panel->aiming = false;
}

}  // namespace

// The profile's records drive the outer loop, so slots follow the profile's order and not the
// order of weaponList. With records A, B and a weaponList of B, C, A, the slots become A, B. A
// record without a matching weapon gets no slot, and without a profile the list stays empty.
void WeaponsManager::Awake() {
    Instance = this;
    weaponEquipped.clear();
    if (WeaponProxy::Instance)
        for (const Weapon* record : WeaponProxy::Instance->equWeapons)
            for (const auto& weapon : weaponList)
                if (weapon && weapon->weaponName == record->WeaponName()) weaponEquipped.push_back(weapon);
    const bool hasCurrent = currentWeapon >= 0 && currentWeapon < static_cast<int>(weaponEquipped.size()) &&
                            weaponEquipped[static_cast<std::size_t>(currentWeapon)];
    // With nothing to draw, ready is set at once; otherwise this method only starts the draw and
    // leaves ready alone.
    if (hasCurrent)
        StartCoroutine(weaponEquipped[static_cast<std::size_t>(currentWeapon)]->SelectWeapon());
    else
        ready = true;
}

// Returns null for an index outside the list. That includes the default index 0 when nothing is
// equipped, so callers must test the result.
WeaponBehaviour* WeaponsManager::CurrentWeapon() const {
    if (currentWeapon < 0 || currentWeapon >= static_cast<int>(weaponEquipped.size())) return nullptr;
    return weaponEquipped[static_cast<std::size_t>(currentWeapon)].Get();
}

// Read from the grenade object's active state, so there is no separate flag to keep in step.
bool WeaponsManager::GrenadeInHand() const { return Grenade && Grenade->gameObject().activeSelf(); }

bool WeaponsManager::BodyRunning() const { return controller && controller->moveState == MoveState::Running; }

// A null handle gives 0, so the calling routine waits no time and goes straight on to the draw.
// Otherwise the weapon is stopped before its put-away routine starts, and the caller must wait out
// the returned time itself.
float WeaponsManager::PutAwayNow(const engine::Handle<WeaponBehaviour>& oldWeapon) {
    if (!oldWeapon) return 0;
    oldWeapon->Deselect();
    ResetAimToggle();
    StartCoroutine(oldWeapon->DeselectWeapon());
    return oldWeapon->GetHideTime();
}

// With the grenade out, this goes back to the current gun and doesn't advance the slot.
void WeaponsManager::Switch() {
    if (!ready || BodyRunning() || isSwitching) {
        canSwitch = false;
        return;
    }
    canSwitch = true;
    if (GrenadeInHand()) {
        GrenadeSwitchGun();
        return;
    }
    if (weaponEquipped.empty()) return;
    // Wraps after the last slot: with two slots and slot 1 current, 1 + 1 is not below 2, so next
    // is 0.
    const int next = currentWeapon + 1 < static_cast<int>(weaponEquipped.size()) ? currentWeapon + 1 : 0;
    StartCoroutine(SwitchSequence(weaponEquipped[static_cast<std::size_t>(currentWeapon)],
                                  weaponEquipped[static_cast<std::size_t>(next)]));
    currentWeapon = next;
}

// The handles are taken by value because the routine outlives the call: its copies must survive
// the wait while currentWeapon and the list may change.
engine::Routine WeaponsManager::SwitchSequence(engine::Handle<WeaponBehaviour> oldWeapon,
                                               engine::Handle<WeaponBehaviour> newWeapon) {
    isSwitching = true;
    const float hide = PutAwayNow(oldWeapon);
    co_await engine::WaitSeconds(hide);
    // Tested after the wait, since the weapon may have gone in the meantime. isSwitching is
    // cleared once the draw has been started, not when it has finished.
    if (newWeapon) StartCoroutine(newWeapon->SelectWeapon());
    isSwitching = false;
}

// Besides the usual conditions, the grenade must exist, have some left and not already be in hand.
// currentWeapon isn't touched, which is how GrenadeSwitchGun finds the same gun again.
void WeaponsManager::GunSwitchGrenade() {
    if (!ready || !Grenade || Grenade->magsRemaining <= 0 || GrenadeInHand() || BodyRunning() || isSwitching) {
        canSwitch = false;
        return;
    }
    canSwitch = true;
    ShowReloadButton(false);
    StartCoroutine(ToGrenade(CurrentWeapon()));
}

engine::Routine WeaponsManager::ToGrenade(engine::Handle<WeaponBehaviour> oldWeapon) {
    isSwitching = true;
    const float hide = PutAwayNow(oldWeapon);
    co_await engine::WaitSeconds(hide);
    if (Grenade) StartCoroutine(Grenade->SelectWeapon());
    isSwitching = false;
}

// Repeats the checks made in Switch because it can also be called directly. The grenade is passed
// as the old weapon, so it goes through the same put-away and wait as a gun.
void WeaponsManager::GrenadeSwitchGun() {
    if (!ready || BodyRunning() || isSwitching) {
        canSwitch = false;
        return;
    }
    canSwitch = true;
    ShowReloadButton(true);
    StartCoroutine(SwitchSequence(Grenade, CurrentWeapon()));
}

void WeaponsManager::OutOfAmmo() {
    if (weaponEquipped.size() < 2) return;
    for (std::size_t i = 0; i < weaponEquipped.size(); ++i) {
        const auto& weapon = weaponEquipped[i];
        // A slot is passed over only when both counts are zero: a gun with an empty magazine but 2
        // spare ones still qualifies.
        if (!weapon || (weapon->currentAmmo == 0 && weapon->magsRemaining == 0)) continue;
        StartCoroutine(SwitchSequence(weaponEquipped[static_cast<std::size_t>(currentWeapon)], weapon));
        currentWeapon = static_cast<int>(i);
    }
}

// Only stops the gun: no put-away routine is started and isSwitching stays as it is.
void WeaponsManager::ThrowGrenade() {
    if (WeaponBehaviour* weapon = CurrentWeapon()) weapon->Deselect();
}

void WeaponsManager::SwitchGrenade(engine::Handle<WeaponBehaviour> oldWeapon) { StartCoroutine(PutAway(oldWeapon)); }

// The put-away half of a change, with no draw after it. isSwitching still holds other requests off
// until the hide time has passed.
engine::Routine WeaponsManager::PutAway(engine::Handle<WeaponBehaviour> oldWeapon) {
    isSwitching = true;
    const float hide = PutAwayNow(oldWeapon);
    co_await engine::WaitSeconds(hide);
    isSwitching = false;
}

}  // namespace tf
