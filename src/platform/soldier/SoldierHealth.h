#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "platform/IDamage.h"
#include "platform/soldier/SoldierEvents.h"

namespace engine {
class AudioSource;
}

namespace tf {

class SoldierBrain;
class SoldierTarget;

// A soldier's hit points. Damage from its own side does nothing; the player's first damage
// raises FirstHit once; the damage that leaves no hit points kills the soldier.
class SoldierHealth final : public engine::Component, public IDamage {
public:
    float hitPoints = 100;

    static constexpr auto fields = engine::authored(engine::field("hitPoints", &SoldierHealth::hitPoints));

    // Raised once, on the player's first damage to this soldier; emptied when raised.
    OnDamage FirstHit;

    bool alive() const { return !dead_; }
    // Whether the attacker fights on this soldier's team.
    bool FromOwnSide(const engine::Transform* attacker) const;

    void ApplyDamage(float damage, engine::Vector3 attackDir, engine::Vector3 attackerPos, engine::Transform* attacker,
                     bool isPlayer, bool isExplosion) override;

    void Awake() override;

private:
    void Die(bool isPlayerKilled);

    engine::Handle<SoldierBrain> brain_;
    engine::Handle<SoldierTarget> target_;
    engine::Handle<engine::AudioSource> voice_;
    bool dead_ = false;
};

}  // namespace tf
