#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

// One firearm's statistics and whether the player owns and carries it (the last two persistent).
class Weapon {
public:
    static constexpr const char* CONST_WEAPON_LOCKED = "CONST_WEAPON_LOCKED";
    static constexpr const char* CONST_WEAPON_EQU = "CONST_WEAPON_EQU";

    explicit Weapon(int id);
    // The grenade record: not persisted, never locked, always carried.
    explicit Weapon(std::string name);

    bool Locked() const { return locked; }
    void Locked(bool value);
    bool Equ() const { return equ; }
    void Equ(bool value);

    const std::string& WeaponName() const { return weaponName; }
    int Price() const { return price; }
    float FireRate() const { return fireRate; }
    float Range() const { return range; }
    int Damage() const { return damage; }
    int MagazineSize() const { return magazineSize; }
    float Accuracy() const { return accuracy; }

private:
    bool locked = true;
    std::string weaponName;
    int price = 0;
    float fireRate = 0;
    float range = 0;
    int damage = 0;
    int magazineSize = 0;
    float accuracy = 0;
    bool equ = false;
};

// The weapon catalogue: every firearm, the equipped ones oldest first, and the grenade.
class WeaponProxy {
public:
    static constexpr const char* CONST_FIRST = "CONST_FIRST";
    static constexpr const char* CONST_DEFAULT_WEAPON_COUNTER = "FIRSTFIRSTFIRST_FIRSTFIRSTFIRST";
    static WeaponProxy* Instance;

    WeaponProxy();
    ~WeaponProxy();
    WeaponProxy(const WeaponProxy&) = delete;
    WeaponProxy& operator=(const WeaponProxy&) = delete;

    std::vector<std::unique_ptr<Weapon>> weaponList;
    std::map<std::string, Weapon*, std::less<>> weaponDict;
    std::deque<Weapon*> equWeapons;
    Weapon* CurrentWeapon = nullptr;
    std::unique_ptr<Weapon> grenade;

    // The firearm of that name, which also becomes CurrentWeapon; none (and an error logged)
    // for a name not in the catalogue.
    Weapon* GetWeaponByName(std::string_view weaponName);
    // Puts the weapon into the equipped queue; with two already carried, the oldest is dropped.
    void Equip(Weapon& weapon);
    // Run when a match controller is made: the first two matches start with the default pair,
    // and the pair "AK" then "ZB26" is turned round so that "ZB26" comes first.
    void SetDefultWeapon();

private:
    Weapon* Find(std::string_view name) const;
    void EquipDefaultPair(std::string_view first, std::string_view second);
};

}  // namespace tf
