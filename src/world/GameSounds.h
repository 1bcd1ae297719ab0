#pragma once

// The names of the game's built-in sounds. Each is synthesised in code on first load
// (AudioClip::Load, once UseAsBuiltIns has run); a file of the same name in the sound folder
// replaces it.
//
// Menus and match: "BGM" (looping tune), "GameStart", "GameOver", "buttonClick", "FollowMe",
// "HeadShoot", "pain_small", "heartbeat" (one looping beat a second, for low health), and
// "Enemy Die0" to "Enemy Die4" for dying soldiers.
//
// Weapons, by class: "<Class>_shot" with Class one of Pistol, Rifle, SMG, Shotgun, Sniper,
// MachineGun; which of them a weapon fires with is part of that weapon's content.
// Handling, shared by all firearms: "reload_magazine" (rounds left), "reload_magazine_empty"
// (from empty, with the bolt), the shell-by-shell "reload_start", "reload_insert",
// "reload_end", and "weapon_draw", "weapon_hide". Grenade: "grenade_pin", "grenade_throw",
// "explosion".
//
// Surfaces (SurfaceType's names): "footstep_<Surface>_<n>" (n = 0 to kFootstepVariants - 1)
// for every surface but Blood, and "impact_<Surface>" for every surface.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
}

namespace tf::sounds {

inline constexpr std::array<std::string_view, 6> kWeaponClasses = {"Pistol",  "Rifle",  "SMG",
                                                                   "Shotgun", "Sniper", "MachineGun"};
inline constexpr int kFootstepVariants = 4;
inline constexpr int kEnemyDeathVariants = 5;

std::string ShotName(std::string_view weaponClass);               // "Rifle_shot"
std::string FootstepName(std::string_view surface, int variant);  // "footstep_Wood_2"
std::string ImpactName(std::string_view surface);                 // "impact_Metal"
std::string EnemyDeathName(int variant);                          // "Enemy Die3"

// Every built-in sound name.
const std::vector<std::string>& AllNames();
// The built-in sound of that name, made afresh; null for a name that is not built in.
std::shared_ptr<engine::AudioClip> Synthesize(std::string_view name);
// Makes these the clips AudioClip::Load falls back to.
void UseAsBuiltIns();

}  // namespace tf::sounds
