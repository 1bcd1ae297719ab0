#pragma once

#include "engine/physics/PhysicsTypes.h"

#include <array>
#include <string_view>
#include <utility>

namespace tf {

// The object layers and tags of the game's scenes: the one place they are declared. Content
// names them ("layer": "Damageable", "tag": "Enemy"); DefineLayersAndTags makes the names
// known to the content loader, which rejects any other. "Default", "IgnoreRaycast" and the
// tags "Untagged" and "MainCamera" are the engine's.
struct Layers {
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = engine::kIgnoreRaycastLayer;  // effects: tracers, casings, marks
    static constexpr int Weapon = 8;  // the first-person weapons, drawn by the weapon camera only
    static constexpr int Player = 9;
    static constexpr int EnemyHitBox = 11;
    static constexpr int Damageable = 13;

    static constexpr std::array<std::pair<int, std::string_view>, 4> kNames = {
        {{Weapon, "Weapon"}, {Player, "Player"}, {EnemyHitBox, "EnemyHitBox"}, {Damageable, "Damageable"}}};

    static constexpr unsigned Mask(int layer) { return 1u << layer; }
};

struct Tags {
    static constexpr std::string_view Player = "Player";
    static constexpr std::string_view Enemy = "Enemy";

    static constexpr std::array<std::string_view, 2> kNames = {Player, Enemy};
};

void DefineLayersAndTags();

}  // namespace tf
