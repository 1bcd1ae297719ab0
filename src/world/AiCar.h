#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsTypes.h"
#include "player/DamageBase.h"

#include <optional>
#include <vector>

namespace tf {

// Nav drives along the road; Sod holds: only up to the current way point or the obstacle ahead.
enum class AiMoveType { Nav = 0, Sod = 1 };

// A civilian car of the road traffic: follows its road's way points on the navigation mesh,
// slows for whatever its front ray sees, smokes when badly hit and explodes when its hit
// points are gone.
class AiCar final : public DamageBase {
public:
    static constexpr const char* kExplosionPool = "Explosion";
    static constexpr float kSmokeHp = 100;
    static constexpr float kRayLength = 20;
    static constexpr float kRayInterval = 0.1f;
    static constexpr float kReachDistance = 5;
    static constexpr float kMainRoadSpeed = 15;
    static constexpr float kSideRoadSpeed = 8;

    float Hp = 500;
    float maxHp = 500;
    engine::Handle<engine::NavMeshAgent> nav;
    engine::Handle<engine::Transform> head;
    engine::Handle<engine::Object> effect;
    engine::LayerMask layerMask = engine::kDefaultRaycastLayers;
    AiMoveType aiMoveType = AiMoveType::Nav;
    bool sod = false;
    int currentRoadId = 0;
    std::vector<engine::Handle<engine::Transform>> path;
    int currentPathIndex = 0;
    engine::Handle<engine::Transform> nextPos;
    float speed = 15;
    float targetSpeed = 0;
    float maxSpeed = 0;
    float rayCheckTimer = 0;

    static constexpr auto fields =
        engine::authored(engine::field("Hp", &AiCar::Hp), engine::field("nav", &AiCar::nav),
                         engine::field("head", &AiCar::head), engine::field("effect", &AiCar::effect),
                         engine::field("layerMask", &AiCar::layerMask), engine::field("speed", &AiCar::speed));

    void Awake() override;
    void Update() override;

    void Init(int roadId);
    void SetMoveType(AiMoveType amt);
    void ApplyDamage(float damage, engine::Vector3 attackDir, engine::Vector3 attackerPos, engine::Transform* attacker,
                     bool isPlayer, bool isExplosion) override;

private:
    void Drive(float dt);
    void Hold(float dt);
    std::optional<engine::RaycastHit> LookAhead() const;
    void AimAt(int index);
    void SetEffect(bool shown) const;
};

}  // namespace tf
