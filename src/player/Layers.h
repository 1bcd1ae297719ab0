#pragma once

namespace tf {

// The scene's layer assignment that the player's weapons and the explosions rely on.
struct Layers {
    static constexpr int Default = 0;
    static constexpr int Player = 9;
    static constexpr int EnemyHitBox = 11;
    static constexpr int Damageable = 13;

    static constexpr unsigned Mask(int layer) { return 1u << layer; }
};

}  // namespace tf
