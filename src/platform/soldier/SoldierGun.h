#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "engine/physics/PhysicsTypes.h"

#include <string>
#include <vector>

namespace tf {

class SoldierTarget;

// A soldier's rifle and grenades. Shots are rays from the muzzle, deflected by a spread that
// grows with the distance to the aim point, fired in bursts from a magazine that is reloaded
// when empty. What a shot hits is damaged (hit boxes directly, the player and the scene through
// the game), marked and shown by a tracer; the shot is heard around the shooter.
class SoldierGun final : public engine::Component {
public:
    float damage = 5;          // per hit, before the hit box's multiplier
    float maxFiringAngle = 2;  // degrees between the soldier's facing and its target within which it fires
    float range = 80;
    float shotInterval = 0.12f;  // seconds between the shots of a burst
    int burstMin = 2;
    int burstMax = 5;
    float burstPauseMin = 0.5f;
    float burstPauseMax = 1.2f;
    int magazineSize = 30;
    float reloadTime = 2.5f;
    float baseSpread = 0.8f;      // degrees of deflection at point-blank range
    float spreadPerUnit = 0.06f;  // degrees more per unit of distance
    float maxSpread = 8;
    std::vector<int> shotLayers{0, 9, 11, 13};
    engine::Handle<engine::Transform> bulletSpawn;

    bool throwsGrenades = false;
    float grenadeMinDistance = 8;
    float grenadeMaxDistance = 25;
    float grenadeCooldown = 10;
    float grenadeFlightTime = 1.3f;
    std::string grenadePool = "GrenadeEnemy";
    engine::Handle<engine::Transform> grenadePoint;

    static constexpr auto fields = engine::authored(
        engine::field("damage", &SoldierGun::damage), engine::field("maxFiringAngle", &SoldierGun::maxFiringAngle),
        engine::field("range", &SoldierGun::range), engine::field("shotInterval", &SoldierGun::shotInterval),
        engine::field("burstMin", &SoldierGun::burstMin), engine::field("burstMax", &SoldierGun::burstMax),
        engine::field("burstPauseMin", &SoldierGun::burstPauseMin),
        engine::field("burstPauseMax", &SoldierGun::burstPauseMax),
        engine::field("magazineSize", &SoldierGun::magazineSize), engine::field("reloadTime", &SoldierGun::reloadTime),
        engine::field("baseSpread", &SoldierGun::baseSpread),
        engine::field("spreadPerUnit", &SoldierGun::spreadPerUnit), engine::field("maxSpread", &SoldierGun::maxSpread),
        engine::field("shotLayers", &SoldierGun::shotLayers), engine::field("bulletSpawn", &SoldierGun::bulletSpawn),
        engine::field("throwsGrenades", &SoldierGun::throwsGrenades),
        engine::field("grenadeMinDistance", &SoldierGun::grenadeMinDistance),
        engine::field("grenadeMaxDistance", &SoldierGun::grenadeMaxDistance),
        engine::field("grenadeCooldown", &SoldierGun::grenadeCooldown),
        engine::field("grenadeFlightTime", &SoldierGun::grenadeFlightTime),
        engine::field("grenadePool", &SoldierGun::grenadePool),
        engine::field("grenadePoint", &SoldierGun::grenadePoint));

    // The spread in degrees for an aim point this far from the muzzle.
    float SpreadAt(float distance) const;
    engine::Vector3 MuzzlePosition() const;
    // Fires one shot at aimPoint when the burst, the magazine and the reload allow it; true
    // when a shot went off.
    bool Fire(const engine::Vector3& aimPoint);
    // Whether a grenade may be thrown at something this far away now.
    bool CanThrowGrenade(float distance) const;
    // Throws a pooled grenade that lands at target; false when none could be thrown.
    bool ThrowGrenade(const engine::Vector3& target);

    bool reloading() const { return reloading_; }
    // How far the reload under way has come, 0 to 1; negative when none is.
    float ReloadProgress() const;
    int ammo() const { return ammo_; }
    double lastShotTime() const { return lastShot_; }
    double lastThrowTime() const { return lastThrow_; }

    void Awake() override;
    void Start() override;

private:
    void Shoot(const engine::Vector3& aimPoint);
    void StartBurst();

    engine::LayerMask shotMask_ = 0;
    engine::Handle<SoldierTarget> shooter_;
    int ammo_ = 0;
    int burstLeft_ = 0;
    bool reloading_ = false;
    double reloadEnd_ = 0;
    double nextShot_ = 0;
    double nextGrenade_ = 0;
    double lastShot_ = -1e9;
    double lastThrow_ = -1e9;
};

}  // namespace tf
