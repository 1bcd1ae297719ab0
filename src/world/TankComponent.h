#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"
#include "platform/soldier/SoldierEvents.h"
#include "player/DamageBase.h"

#include <cstdint>

namespace engine {
class Rigidbody;
}

namespace tf {

class NavigatorInstance;
class TankWeaponController;

// The hull of a tank: it drives after its navigation guide, turns its turret and gun toward a
// point, takes damage and, out of hit points, leaves a wreck and reports its death.
//
// With a Rigidbody on its object the hull drives by velocity, so that it collides with the
// world and pushes what is lighter; without one it moves its transform. A driven hull that
// makes no headway (against a wall or a corner its guide cut) backs off for a moment while it
// swings toward its guide's heading, then drives on.
class TankComponent final : public DamageBase {
public:
    // The gun is elevated only once the turret is this close to its aim (degrees).
    static constexpr float kGunGate = 3;
    // Over each kStuckWindow seconds of driving, less than this share of TankSpeed is no headway;
    // two such windows in a row make the hull back off for kReverseTime.
    static constexpr float kStuckWindow = 0.5f;
    static constexpr float kHeadway = 0.3f;
    static constexpr float kReverseTime = 1.5f;
    static constexpr float kReverseSpeed = 0.5f;  // share of TankSpeed
    static constexpr float kReverseTurn = 3;      // times TurnSpeed
    static constexpr float kClearOfObstacle = 8;  // units

    OnAIDeth AiDeth;
    float HP = 100;
    engine::Handle<engine::AudioSource> audioSourceFire;
    engine::Handle<TankWeaponController> weapon;
    engine::Handle<engine::Object> Turret;
    engine::Handle<engine::Object> MainGun;
    engine::Vector3 TurretBaseAxis{0, 1, 0};
    engine::Vector3 MainGunBaseAxis{1, 0, 0};
    engine::Handle<engine::Object> dieTemplate;
    float TurretSpeed = 20;
    float TankSpeed = 5;
    float TurnSpeed = 20;
    engine::Vector3 turrentEulerAngle{0, 0, 0};
    engine::Vector3 maingunEulerAngle{0, 0, 0};
    float AimingAngle = 0;

    static constexpr auto fields = engine::authored(
        engine::field("HP", &TankComponent::HP), engine::field("audioSourceFire", &TankComponent::audioSourceFire),
        engine::field("Turret", &TankComponent::Turret), engine::field("MainGun", &TankComponent::MainGun),
        engine::field("TurretBaseAxis", &TankComponent::TurretBaseAxis),
        engine::field("MainGunBaseAxis", &TankComponent::MainGunBaseAxis),
        engine::field("dieTemplate", &TankComponent::dieTemplate),
        engine::field("TurretSpeed", &TankComponent::TurretSpeed),
        engine::field("TankSpeed", &TankComponent::TankSpeed), engine::field("TurnSpeed", &TankComponent::TurnSpeed));

    void Awake() override;
    // Stops the hull on frames it was not driven.
    void LateUpdate() override;

    // One frame of driving: the heading eases toward the guide's, the hull goes forward.
    void MoveTo(NavigatorInstance& navigator);
    // One frame of turning the turret, and the gun once the turret is nearly there, toward target.
    void Aim(const engine::Vector3& target);
    void ApplyDamage(float damage, engine::Vector3 attackDir, engine::Vector3 attackerPos, engine::Transform* attacker,
                     bool isPlayer, bool isExplosion) override;

    bool dead() const { return dead_; }
    bool reversing() const { return reverseLeft_ > 0; }
    // Back-offs since the hull last made headway: a way it cannot get through.
    int backOffs() const { return backOffs_; }
    void ForgetBackOffs() { backOffs_ = 0; }

private:
    void Die();

    // Watches the headway of a driven body; true while it should back off.
    bool Stuck(float dt);

    engine::Handle<engine::Rigidbody> body_;
    bool driven_ = false;
    float windowTime_ = 0;
    engine::Vector3 windowStart_{0, 0, 0};
    int slowWindows_ = 0;
    float reverseLeft_ = 0;
    int backOffs_ = 0;
    engine::Vector3 backOffFrom_{0, 0, 0};
    bool dead_ = false;
    // An explosion reaches every collider of the tank in range; it damages the tank once.
    const engine::Transform* lastBlast_ = nullptr;
    std::uint64_t lastBlastFrame_ = 0;
};

}  // namespace tf
