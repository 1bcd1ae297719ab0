#pragma once

#include "engine/core/Fields.h"
#include "player/DamageBase.h"

namespace tf {

// A barrel that blows up once enough damage reaches it: an "Explosion" from the pools at its
// place, its body and model gone until it comes back a while later.
class ExplosiveBarrel final : public DamageBase {
public:
    static constexpr const char* kExplosionPool = "Explosion";

    float health = 30;
    float respawnDelay = 8;
    float currentHealth = 30;
    bool exploded = false;
    engine::Handle<engine::Object> model;

    static constexpr auto fields = engine::authored(engine::field("health", &ExplosiveBarrel::health),
                                                    engine::field("respawnDelay", &ExplosiveBarrel::respawnDelay),
                                                    engine::field("model", &ExplosiveBarrel::model));

    void Awake() override;
    void ApplyDamage(float damage, engine::Vector3 attackDir, engine::Vector3 attackerPos, engine::Transform* attacker,
                     bool isPlayer, bool isExplosion) override;

private:
    void SetPresent(bool present);
    engine::Routine Explode();
};

}  // namespace tf
