#pragma once

#include <array>
#include <string_view>

namespace tf {

// The fixed tables and constants of the game: weapon statistics, map prices and time limits,
// profile and settings defaults, shop prices and match rewards.
struct Data {
    static constexpr int kWeaponCount = 18;
    static constexpr int kMapCount = 4;

    static constexpr std::array<std::string_view, kWeaponCount> weaponName = {
        "M1911", "ACR", "M590", "G36C", "RSASS", "MP7", "AK", "MP5", "M4",
        "M1187", "M24", "ZB26", "BAR1918", "MP40", "MP44", "PPSH", "STEN", "SUB"};
    static constexpr std::array<int, kWeaponCount> weaponPrice = {
        3500, 6000, 6000, 6500, 8000, 5500, 7000, 6000, 7000, 6000, 8000, 8000, 8000, 2000, 3000, 3000, 3000, 2500};
    static constexpr std::array<float, kWeaponCount> weaponRange = {
        60, 300, 30, 200, 500, 150, 300, 150, 300, 30, 500, 500, 500, 200, 200, 200, 200, 200};
    static constexpr std::array<int, kWeaponCount> weaponDamage = {
        40, 60, 60, 60, 100, 60, 45, 60, 60, 60, 100, 60, 60, 40, 35, 40, 35, 35};
    static constexpr std::array<float, kWeaponCount> weaponFireRate = {
        0.3f, 0.085f, 0.65f, 0.08f, 0.45f, 0.1f, 0.11f, 0.07f, 0.09f,
        0.65f, 1.0f, 0.11f, 0.12f, 0.15f, 0.15f, 0.08f, 0.17f, 0.11f};
    static constexpr std::array<float, kWeaponCount> weaponAccuracy = {
        1.5f, 0.5f, 5.5f, 1.0f, 0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 5.5f, 0.5f, 0.6f, 0.8f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    static constexpr std::array<int, kWeaponCount> weaponMagazineSize = {
        12, 30, 8, 30, 12, 25, 30, 30, 30, 8, 1, 50, 50, 40, 40, 60, 35, 30};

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
