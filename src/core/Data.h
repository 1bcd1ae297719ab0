#pragma once

#include "engine/core/Content.h"
#include "engine/core/Fields.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

// One firearm's row of the catalogue.
struct WeaponStats {
    std::string weaponName;
    int weaponPrice = 0;  // coins
    float weaponRange = 0;
    int weaponDamage = 0;
    float weaponFireRate = 0;  // seconds between shots
    float weaponAccuracy = 0;  // base spread
    int weaponMagazineSize = 0;

    // The name is the weapon file's, so it is not a field.
    static constexpr auto fields =
        engine::authored(engine::field("weaponPrice", &WeaponStats::weaponPrice),
                         engine::field("weaponRange", &WeaponStats::weaponRange),
                         engine::field("weaponDamage", &WeaponStats::weaponDamage),
                         engine::field("weaponFireRate", &WeaponStats::weaponFireRate),
                         engine::field("weaponAccuracy", &WeaponStats::weaponAccuracy),
                         engine::field("weaponMagazineSize", &WeaponStats::weaponMagazineSize));
};

// The fixed tables and constants of the game: weapon statistics, map prices and time limits,
// profile and settings defaults, shop prices and match rewards.
struct Data {
    static constexpr int kMapCount = 4;

    // The firearms by id, as LoadWeapons last read them.
    static inline std::vector<WeaponStats> weapons;

    // Reads the firearms of a content folder into `weapons`. weapons/catalogue.json lists their
    // names in id order ({"weapons": ["M1911", ...]}), and each has its own weapons/NAME.json with
    // its row (the fields of WeaponStats) beside what the player template is built from: "class",
    // "behaviour", "sounds" and "model". A broken file leaves its weapon out; the errors, naming
    // file and field, are logged and returned.
    static std::vector<std::string> LoadWeapons(const engine::ContentLibrary& content);

    static constexpr float grenadeRange = 50;
    static constexpr int grenadeDamage = 200;
    static constexpr float grenadeFireRate = 1;
    static constexpr float grenadeAccuracy = 1;

    static constexpr std::array<int, kMapCount> mapPrice = {2500, 2500, 2500, 2500};
    static constexpr std::array<int, kMapCount> passTime = {120, 120, 120, 120};

    static constexpr int PlayerCoins = 3000;
    static constexpr int PlayerMedikit = 5;
    static constexpr int PlayerGrenade = 4;
    static constexpr bool SetMusicMute = false;
    static constexpr bool SetSoundMut = false;
    static constexpr float Sensitivity = 0.08f;
    static constexpr std::string_view DefaultWeapon1 = "ZB26";
    static constexpr std::string_view DefaultWeapon2 = "AK";
    static constexpr int MedikitPrice = 300;
    static constexpr int GrenadePrice = 300;
    static constexpr int killOneCoins = 25;
    static constexpr int headShootNumCoins = 50;
};

}  // namespace tf
