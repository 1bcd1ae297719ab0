#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <cstdint>
#include <vector>

namespace tf {

class MoveController;
class WeaponBehaviour;

// The player's two firearm slots and the grenade: draws the first slot, cycles slots,
// swaps between the gun and the grenade, and changes to a slot with ammunition when the
// current gun is empty. Every change puts the old weapon away, then draws the new one.
class WeaponsManager final : public engine::Component {
public:
    static inline engine::Handle<WeaponsManager> Instance;

    std::uint32_t cullingMask = 1;
    engine::Handle<WeaponBehaviour> Grenade;
    std::vector<engine::Handle<WeaponBehaviour>> weaponList;
    std::vector<engine::Handle<WeaponBehaviour>> weaponEquipped;
    engine::Handle<MoveController> controller;
    bool ready = false;
    bool canSwitch = false;
    bool isSwitching = false;
    int currentWeapon = 0;

    static constexpr auto fields = engine::authored(engine::field("cullingMask", &WeaponsManager::cullingMask),
                                                    engine::field("Grenade", &WeaponsManager::Grenade),
                                                    engine::field("weaponList", &WeaponsManager::weaponList),
                                                    engine::field("controller", &WeaponsManager::controller));

    // Builds the slots from the profile's equipped weapons and draws the first one.
    void Awake() override;

    WeaponBehaviour* CurrentWeapon() const;
    void Switch();
    void GunSwitchGrenade();
    void GrenadeSwitchGun();
    void OutOfAmmo();
    void ThrowGrenade();
    void SwitchGrenade(engine::Handle<WeaponBehaviour> oldWeapon);

    bool GrenadeInHand() const;

private:
    bool BodyRunning() const;
    // Stops the weapon and starts its put-away; the seconds it takes.
    float PutAwayNow(const engine::Handle<WeaponBehaviour>& oldWeapon);
    engine::Routine SwitchSequence(engine::Handle<WeaponBehaviour> oldWeapon,
                                   engine::Handle<WeaponBehaviour> newWeapon);
    engine::Routine ToGrenade(engine::Handle<WeaponBehaviour> oldWeapon);
    engine::Routine PutAway(engine::Handle<WeaponBehaviour> oldWeapon);
};

}  // namespace tf
