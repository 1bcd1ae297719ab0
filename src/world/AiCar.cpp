/*
 * Runs a pooled traffic car from spawn to removal. Init puts it on a road and picks one of two
 * modes, and Update then eases the speed and calls Drive or Hold for that mode. Drive moves on
 * from way point to way point, Hold keeps the current one, and both set targetSpeed by the front
 * ray. The trip ends in AiCarControl::HideCar, at the last way point or when the hit points are
 * gone.
 */
#include "world/AiCar.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "world/AiCarControl.h"
#include "world/AiCarPath.h"
#include "world/PoolManager.h"

#include <glm/geometric.hpp>

namespace tf {

// Keeps the authored Hp, which Init restores so that a reused car starts undamaged.
void AiCar::Awake() { maxHp = Hp; }

void AiCar::SetEffect(bool shown) const {
    if (effect) effect->SetActive(shown);
}

void AiCar::Init(int roadId) {
    Hp = maxHp;
    if (nav) nav->SetEnabled(false);
    SetEffect(false);
    currentRoadId = roadId;
    currentPathIndex = 1;
    maxSpeed = targetSpeed = roadId <= 3 ? kMainRoadSpeed : kSideRoadSpeed;
    if (nav) nav->speed = speed;

    AiCarControl& control = *AiCarControl::Instance;
    AiCarPath& road = *control.Road(roadId);
    path = road.waypoints;
    // Must come before ContainCar below, which finds a car through its road's list.
    road.cars.emplace_back(this);
    transform().SetPositionAndRotation(path[0]->position(), path[0]->rotation());

    if (control.ContainCar(*this) || roadId > 3)
        SetMoveType(AiMoveType::Nav);
    else
        SetMoveType(AiMoveType::Sod);

    // The agent comes back on after the car has been placed and before AimAt gives it a
    // destination.
    if (nav) nav->SetEnabled(true);
    AimAt(1);
}

void AiCar::SetMoveType(AiMoveType amt) {
    aiMoveType = amt;
    if (amt == AiMoveType::Sod) sod = true;
}

void AiCar::AimAt(int index) {
    nextPos = path[index];
    if (nav && nextPos) nav->SetDestination(nextPos->position());
}

std::optional<engine::RaycastHit> AiCar::LookAhead() const {
    const engine::Transform& from = head ? *head.Get() : transform();
    return engine::Physics::Raycast(from.position(), from.forward(), kRayLength, layerMask);
}

void AiCar::Update() {
    const float dt = engine::Time::deltaTime();
    // Closes a dt share of the gap: from 15 towards 0 with dt 0.02 gives 14.7.
    speed = engine::Lerp(speed, targetSpeed, dt);
    if (aiMoveType == AiMoveType::Nav)
        Drive(dt);
    else
        Hold(dt);
    // Off the road (back in the pool) it keeps whatever speed the next spawn gives it.
    if (nav && gameObject().activeInHierarchy()) nav->speed = speed;
}

void AiCar::Drive(float dt) {
    // Hold may have left an obstacle's hit point as the destination, so the way point is set
    // again, once.
    if (sod) {
        AimAt(currentPathIndex);
        sod = false;
    }
    rayCheckTimer += dt;
    if (rayCheckTimer > kRayInterval) targetSpeed = LookAhead() ? 0 : maxSpeed;

    if (!nextPos || glm::distance(transform().position(), nextPos->position()) >= kReachDistance) return;
    ++currentPathIndex;
    // With three way points the index runs 1, 2, 3, and 3 ends the trip.
    if (currentPathIndex >= static_cast<int>(path.size())) {
        currentPathIndex = 0;
        if (nav) nav->SetEnabled(false);
        AiCarControl::Instance->HideCar(*this);
        return;
    }
    AimAt(currentPathIndex);
}

// Leaves currentPathIndex alone, so the car goes no farther than its current way point.
void AiCar::Hold(float dt) {
    rayCheckTimer += dt;
    if (rayCheckTimer <= kRayInterval) return;
    if (const auto hit = LookAhead()) {
        targetSpeed = 0;
        if (nav) nav->SetDestination(hit->point);
    } else {
        targetSpeed = maxSpeed;
        AimAt(currentPathIndex);
    }
    rayCheckTimer = 0;
}

void AiCar::ApplyDamage(float damage, engine::Vector3, engine::Vector3, engine::Transform*, bool, bool) {
    // A car back in the pool is off the road and out of reach.
    if (!gameObject().activeInHierarchy()) return;
    Hp -= damage;
    // 500 hit points less 400 leave 100, which already smokes; another 100 blow the car up.
    if (Hp <= kSmokeHp) SetEffect(true);
    if (Hp > 0) return;
    const engine::Vector3 at = transform().position();
    AiCarControl::Instance->HideCar(*this);
    if (engine::Object* blast = PoolManager::Instance().GetObject(kExplosionPool, at, engine::IdentityRotation()))
        blast->SetActive(true);
}

}  // namespace tf
