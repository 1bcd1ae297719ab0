#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
}

namespace tf {

// A pooled explosion: one frame after it is activated it damages and pushes what lies within
// its radius with a clear line to it, and a second later it goes back to its pool.
class ExplosionScript final : public engine::Component {
public:
    // What a blast does to the player, whatever its own damage.
    static constexpr float kPlayerDamage = 20;
    static constexpr float kUpwardsModifier = 3;

    float explosionRadius = 5;
    float explosionDamage = 10;
    float upwardsPower = 10;
    std::uint32_t layerMask = 0;

    static constexpr auto fields = engine::authored(engine::field("explosionRadius", &ExplosionScript::explosionRadius),
                                                    engine::field("explosionDamage", &ExplosionScript::explosionDamage),
                                                    engine::field("upwardsPower", &ExplosionScript::upwardsPower),
                                                    engine::field("layerMask", &ExplosionScript::layerMask));

    void OnEnable() override;
    engine::Routine Detonate();

private:
    std::vector<engine::Collider*> inBlast_;  // the blast's colliders, kept for their storage
};

}  // namespace tf
