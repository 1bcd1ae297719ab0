/*
 * Keeps the launchers in a list and CurrentWeapon as the index into it; switching moves the index
 * and then enables the matching launcher, while firing goes through current().
 */
#include "world/TankWeaponController.h"

#include "engine/core/Object.h"
#include "world/WeaponLauncher.h"

namespace tf {

void TankWeaponController::Awake() {
    const auto found = gameObject().GetComponentsInChildren<WeaponLauncher>(true);
    WeaponLists.assign(found.begin(), found.end());
    CurrentWeapon = 0;
    EnableOnly(CurrentWeapon);
}

void TankWeaponController::SwitchWeapon() {
    // Also guards the modulo below against dividing by zero.
    if (WeaponLists.empty()) return;
    // With three launchers, index 2 goes to 3 % 3 = 0.
    CurrentWeapon = (CurrentWeapon + 1) % static_cast<int>(WeaponLists.size());
    EnableOnly(CurrentWeapon);
}

void TankWeaponController::LaunchWeapon() {
    if (WeaponLauncher* launcher = current()) launcher->Shoot();
}

WeaponLauncher* TankWeaponController::current() const {
    // Covers the empty list too, where index 0 is already out of range.
    if (CurrentWeapon < 0 || CurrentWeapon >= static_cast<int>(WeaponLists.size())) return nullptr;
    return WeaponLists[static_cast<std::size_t>(CurrentWeapon)].Get();
}

void TankWeaponController::EnableOnly(int index) {
    for (std::size_t i = 0; i < WeaponLists.size(); ++i)
        if (WeaponLauncher* launcher = WeaponLists[i].Get()) launcher->SetEnabled(static_cast<int>(i) == index);
}

}  // namespace tf
