#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
}

namespace tf {

// The player's hand grenade: a fuse after it is activated, then the "ExplosionPlay" effect,
// damage and push to what it can see within its radius, and back to its pool.
class ExplosiveObject final : public engine::Component {
public:
    bool isPlayer = true;
    float explosionDamage = 200;
    float damageDelay = 3;
    float explosionDamageAmt = 0;
    float blastForce = 15;
    float radius = 7;
    std::uint32_t blastMask = 0;
    std::uint32_t obstructionMask = 0;
    engine::Handle<engine::Collider> hitCollider;
    engine::Handle<engine::Collider> col;

    static constexpr auto fields = engine::authored(
        engine::field("isPlayer", &ExplosiveObject::isPlayer),
        engine::field("explosionDamage", &ExplosiveObject::explosionDamage),
        engine::field("damageDelay", &ExplosiveObject::damageDelay),
        engine::field("blastForce", &ExplosiveObject::blastForce), engine::field("radius", &ExplosiveObject::radius),
        engine::field("blastMask", &ExplosiveObject::blastMask),
        engine::field("obstructionMask", &ExplosiveObject::obstructionMask));

    // Keeps its own collider and stops it bouncing off the player who throws it.
    void Awake() override;
    void OnEnable() override;
    engine::Routine Detonate();

private:
    void IgnoreThrower();

    std::vector<engine::Collider*> inBlast_;  // the blast's colliders, kept for their storage
};

}  // namespace tf
