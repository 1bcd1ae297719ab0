#include "core/Hostage.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/math/Vectors.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "platform/minimap/MinimapMarker.h"

#include <glm/gtx/norm.hpp>

#include <algorithm>

namespace tf {
namespace {

constexpr const char* kPlayerTag = "Player";

}  // namespace

void Hostage::Start() { range = range * range; }

void Hostage::Trigger(const char* name) {
    if (engine::Animator* a = ani.Get()) a->SetTrigger(name);
}

void Hostage::OnTriggerEnter(engine::Collider& other) {
    if (dead_ || secure || other.gameObject().tag() != kPlayerTag) return;
    secure = true;
    for (const auto& bond : bonds)
        if (bond) bond->SetActive(false);
    // Its marker blinks while it waits to be found and holds steady once it follows.
    if (auto* marker = GetComponent<MinimapMarker>()) marker->blinkRate = 0;
    Trigger("Up");
    OnRescueHostage.Raise();
}

void Hostage::Update() {
    if (!secure || dead_) return;
    engine::NavMeshAgent* nav = agent.Get();
    const engine::Transform* target = player.Get();
    if (!target) return;
    const float d2 = glm::length2(target->position() - transform().position());
    if (d2 > range) {
        if (speed != kFollowSpeed) {
            speed = kFollowSpeed;
            Trigger("Walk");
            if (nav) nav->speed = speed;
        }
        if (nav) {
            nav->isStopped = false;
            nav->SetDestination(target->position());
        }
    } else if (speed != 0) {
        speed = 0;
        Trigger("Idle");
        if (nav) nav->speed = speed;
    }
}

void Hostage::ApplyDamage(float damage, engine::Vector3 attackDir, engine::Vector3, engine::Transform*, bool, bool) {
    if (dead_) return;
    hp -= damage;
    if (hp >= 0) return;
    dead_ = true;
    Fall(attackDir);
    Dethed.Raise();
}

void Hostage::Fall(const engine::Vector3& attackDir) {
    if (engine::Animator* a = ani.Get()) a->SetEnabled(false);
    // The agent would keep carrying the body along, and the living hostage's capsule would
    // hold the falling parts up.
    if (engine::NavMeshAgent* nav = agent.Get()) nav->SetEnabled(false);
    for (const auto& c : aliveColliders)
        if (c) c->SetEnabled(false);
    if (auto* marker = GetComponent<MinimapMarker>()) marker->OnDie();
    const engine::Vector3 along = glm::length2(attackDir) > 1e-6f ? glm::normalize(attackDir) : -transform().forward();
    const float feet = transform().position().y;
    for (const auto& handle : rigs) {
        engine::Rigidbody* body = handle.Get();
        if (!body) continue;
        body->SetIsKinematic(false);
        // The limbs hold together from here on, bent as they were when the blow came.
        if (auto* joint = body->GetComponent<engine::CharacterJoint>()) joint->SetEnabled(true);
        // The blow throws the upper body more than the feet, so the body topples rather than slides.
        const float height = std::clamp((body->transform().position().y - feet) / kPushHeight, 0.0f, 1.0f);
        body->AddForce(along * (deathPush * height), engine::ForceMode::VelocityChange);
    }
}

}  // namespace tf
