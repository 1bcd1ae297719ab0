#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"
#include "world/NavigatorInstance.h"

#include <string>
#include <vector>

namespace tf {

class TankComponent;

// The mind of a tank. It attacks the nearest object with one of its target tags, patrols
// between random way points of the scene's TankWays, and fires in bursts with pauses between
// them when it sees its target within range and its turret and gun are on it. A way point its
// hull cannot get through to (it keeps backing off an obstacle) is given up for another.
class TankAI final : public engine::Component {
public:
    // Fires only when turret and gun are this close to the aim (degrees).
    static constexpr float kFireAngle = 5;
    // The hull backed off this often without getting anywhere: the way point is given up.
    static constexpr int kGiveUpBackOffs = 3;

    engine::Handle<TankComponent> tank;
    engine::Handle<engine::Object> currentTarget;
    engine::Handle<NavigatorInstance> navigator;
    engine::Handle<NavigatorInstance> Navigator;
    float aiTime = 0;
    int aiMoveState = 0;
    float aiFireDelay = 0;
    float aiFireTime = 0;
    int PatrolDurationMax = 20;
    int PatrolDistance = 100;
    float StopDistance = 2;
    float FiringDurationMax = 5;
    float FiringDelay = 10;
    float FireDistance = 20;
    int FiringSpread = 500;
    float SwitchWeaponChance = 49;
    std::vector<std::string> TargetTag{"Enemy"};
    engine::Vector3 positionAround{0, 0, 0};
    engine::Vector3 aimAround{0, 0, 0};

    static constexpr auto fields = engine::authored(
        engine::field("Navigator", &TankAI::Navigator), engine::field("PatrolDurationMax", &TankAI::PatrolDurationMax),
        engine::field("PatrolDistance", &TankAI::PatrolDistance), engine::field("StopDistance", &TankAI::StopDistance),
        engine::field("FiringDurationMax", &TankAI::FiringDurationMax),
        engine::field("FiringDelay", &TankAI::FiringDelay), engine::field("FireDistance", &TankAI::FireDistance),
        engine::field("FiringSpread", &TankAI::FiringSpread),
        engine::field("SwitchWeaponChance", &TankAI::SwitchWeaponChance),
        engine::field("TargetTag", &TankAI::TargetTag));

    void Awake() override;
    // Hands the target tags to the weapons and spawns the guide.
    void Start() override;
    void Update() override;

    // The nearest object of the target tags (a later tag with any objects wins over earlier ones).
    void FindNewTarget();
    // Whether the tank sees the target: the first thing a ray from beside the target back toward
    // the tank meets is the tank, and the target is within FireDistance.
    bool CanSee(const engine::Object& target) const;

private:
    // A new way point, held for a random time.
    void NextWayPoint();
    // Puts the guide back at the tank when it has walked more than a unit ahead.
    void KeepGuideClose();
};

}  // namespace tf
