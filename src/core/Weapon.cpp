/*
 * Builds the weapon catalogue from the Data tables and keeps what the player owns and carries in
 * step with the persistent store. WeaponProxy owns the Weapon objects through weaponList;
 * weaponDict, equWeapons and CurrentWeapon only point into it. The setters of Weapon write each
 * flag to the store, and the next WeaponProxy rebuilds its queue from those flags.
 */
#include "core/Weapon.h"

#include "core/Data.h"
#include "core/StoreAccess.h"
#include "engine/core/Log.h"

namespace tf {

WeaponProxy* WeaponProxy::Instance = nullptr;

Weapon::Weapon(int id) {
    // at() throws for an id outside the table, a negative one included, as the cast makes it huge.
    const WeaponStats& row = Data::weapons.at(static_cast<std::size_t>(id));
    weaponName = row.weaponName;
    price = row.weaponPrice;
    fireRate = row.weaponFireRate;
    range = row.weaponRange;
    damage = row.weaponDamage;
    magazineSize = row.weaponMagazineSize;
    accuracy = row.weaponAccuracy;
    // The store key ends in the weapon's name, so a renamed weapon starts again as locked and not
    // carried.
    locked = StoreAccess::GetBool(CONST_WEAPON_LOCKED + weaponName, true);
    equ = StoreAccess::GetBool(CONST_WEAPON_EQU + weaponName, false);
}

Weapon::Weapon(std::string name)
    : locked(false),
      weaponName(std::move(name)),
      price(Data::GrenadePrice),
      fireRate(Data::grenadeFireRate),
      range(Data::grenadeRange),
      damage(Data::grenadeDamage),
      magazineSize(1),
      accuracy(Data::grenadeAccuracy),
      equ(true) {}

void Weapon::Locked(bool value) {
    if (value == locked) return;
    locked = value;
    StoreAccess::SetBool(CONST_WEAPON_LOCKED + weaponName, value);
}

void Weapon::Equ(bool value) {
    equ = value;
    StoreAccess::SetBool(CONST_WEAPON_EQU + weaponName, value);
}

WeaponProxy::WeaponProxy() {
    Instance = this;
    for (int id = 0; id < static_cast<int>(Data::weapons.size()); ++id) {
        weaponList.push_back(std::make_unique<Weapon>(id));
        // The raw pointer stays good while weaponList grows, because only the unique_ptrs move,
        // not the weapons.
        weaponDict[weaponList.back()->WeaponName()] = weaponList.back().get();
    }
    grenade = std::make_unique<Weapon>(std::string("Grenade"));

    // Without the starting pair (a broken catalogue, reported when it loaded) the first-run
    // block waits for a start that has them.
    Weapon* first = Find(Data::DefaultWeapon1);
    Weapon* second = Find(Data::DefaultWeapon2);
    if (first && second && StoreAccess::GetBool(CONST_FIRST, true)) {
        CurrentWeapon = first;
        first->Locked(false);
        second->Locked(false);
        second->Equ(true);
        first->Equ(true);
        StoreAccess::SetBool(CONST_FIRST, false);
    }
    // Only the flags are stored, not the order of equipping, so the queue comes back in catalogue
    // order.
    for (auto& w : weaponList) {
        if (!w->Equ()) continue;
        equWeapons.push_back(w.get());
        CurrentWeapon = w.get();
    }
}

WeaponProxy::~WeaponProxy() {
    // A newer proxy may have taken over Instance, which must then stay.
    if (Instance == this) Instance = nullptr;
}

Weapon* WeaponProxy::Find(std::string_view name) const {
    auto it = weaponDict.find(name);
    return it == weaponDict.end() ? nullptr : it->second;
}

Weapon* WeaponProxy::GetWeaponByName(std::string_view weaponName) {
    auto it = weaponDict.find(weaponName);
    if (it == weaponDict.end()) {
        engine::Log::Errorf("No {}", weaponName);
        return nullptr;
    }
    CurrentWeapon = it->second;
    return it->second;
}

void WeaponProxy::Equip(Weapon& weapon) {
    if (equWeapons.size() >= 2) {
        equWeapons.front()->Equ(false);
        equWeapons.pop_front();
    }
    equWeapons.push_back(&weapon);
    // Set after the drop above: equipping A again with A, B carried clears its flag, then sets it,
    // and leaves B, A.
    weapon.Equ(true);
}

void WeaponProxy::EquipDefaultPair(std::string_view first, std::string_view second) {
    equWeapons.clear();
    // Find is not checked here, so the caller must have made sure that both default weapons exist.
    Find(Data::DefaultWeapon1)->Equ(true);
    Find(Data::DefaultWeapon2)->Equ(true);
    equWeapons.push_back(Find(first));
    equWeapons.push_back(Find(second));
}

void WeaponProxy::SetDefultWeapon() {
    if (!Find(Data::DefaultWeapon1) || !Find(Data::DefaultWeapon2)) return;
    // The counter goes from 0 to 2 and stops. The first match puts DefaultWeapon1 in front, the
    // second DefaultWeapon2; from the third on the player's choice stands, unless it is that
    // second order, which is turned round.
    const int counter = StoreAccess::GetInt(CONST_DEFAULT_WEAPON_COUNTER, 0);
    if (counter == 0 || counter == 1) {
        for (Weapon* w : equWeapons) w->Equ(false);
        if (counter == 0)
            EquipDefaultPair(Data::DefaultWeapon1, Data::DefaultWeapon2);
        else
            EquipDefaultPair(Data::DefaultWeapon2, Data::DefaultWeapon1);
        StoreAccess::SetInt(CONST_DEFAULT_WEAPON_COUNTER, counter + 1);
        return;
    }
    if (equWeapons.size() == 2 && equWeapons[0]->WeaponName() == Data::DefaultWeapon2 &&
        equWeapons[1]->WeaponName() == Data::DefaultWeapon1)
        EquipDefaultPair(Data::DefaultWeapon1, Data::DefaultWeapon2);
}

}  // namespace tf
