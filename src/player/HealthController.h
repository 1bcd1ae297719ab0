#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Notification.h"
#include "engine/math/Types.h"

namespace engine {
class CapsuleCollider;
}

namespace tf {

class CameraAnimations;
class MoveController;
class PlayerAudioManager;

// Raised when the player dies.
using OnDie = engine::Notification<>;

// The player's hit points. Every source of damage ends in one hit that lowers them, updates
// the health bar and the hit-direction arrow, plays the pain and heartbeat feedback, and at
// zero raises DieOver once.
class HealthController final : public engine::Component {
public:
    static constexpr float kLowHealth = 0.3f;

    OnDie DieOver;
    float CurrentHP = 100;
    float maxHP = 100;
    float heightThreshold = 5;
    engine::Handle<PlayerAudioManager> playerAudioManager;
    engine::Handle<CameraAnimations> cameraAnim;
    engine::Handle<MoveController> mController;
    engine::Handle<engine::CapsuleCollider> capsuleCol;

    static constexpr auto fields =
        engine::authored(engine::field("maxHP", &HealthController::maxHP),
                         engine::field("heightThreshold", &HealthController::heightThreshold),
                         engine::field("playerAudioManager", &HealthController::playerAudioManager),
                         engine::field("cameraAnim", &HealthController::cameraAnim));

    void Init(MoveController* m, engine::CapsuleCollider* c);

    // dir points from the player toward the attacker.
    void BulletDamage(float damage, engine::Vector3 dir);
    void MeleeDamage(float damage, engine::Vector3 dir);
    void FallDamage(float damage, engine::Vector3 dir);
    // The hit, then the explosion tremor: amount 100 × intensity over intensity seconds.
    void ExplosionDamage(float damage, float intensity, engine::Vector3 dir);

    // How far the ground lies below, up to 10 × heightThreshold.
    float CheckDistanceBelow() const;

    bool Alive() const { return CurrentHP > 0; }

private:
    void ApplyHit(float damage, engine::Vector3 dir);
};

}  // namespace tf
