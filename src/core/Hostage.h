#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/core/Notification.h"
#include "engine/math/Types.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "player/DamageBase.h"

#include <vector>

namespace tf {

// The hostage of Rescue mode: kneels bound until the player reaches it, then follows the player
// on the navigation mesh, walking while farther than range and standing within it. Anyone's
// damage hurts it; below 0 hit points it dies and falls as a ragdoll.
class Hostage final : public DamageBase {
public:
    static constexpr float kFollowSpeed = 3;
    // The height above the feet from which the killing blow throws a falling part in full.
    static constexpr float kPushHeight = 1.5f;

    engine::Notification<> Dethed;
    engine::Notification<> OnRescueHostage;

    engine::Handle<engine::Animator> ani;  // triggers "Up", "Walk", "Idle"
    engine::Handle<engine::NavMeshAgent> agent;
    // The ragdoll's bodies: kinematic while the hostage lives; a body's CharacterJoint, if it
    // has one, is enabled when the hostage falls.
    std::vector<engine::Handle<engine::Rigidbody>> rigs;
    // What stops shots and the player while it lives: they go when it falls.
    std::vector<engine::Handle<engine::Collider>> aliveColliders;
    // The rope on its wrists and the cloth over its eyes, gone once it is free.
    std::vector<engine::Handle<engine::Object>> bonds;
    // The speed the killing blow gives the falling body, along the blow.
    float deathPush = 3;

    float hp = 100;
    bool secure = false;
    engine::Handle<engine::Transform> player;
    float range = 5;  // the follow distance; squared when the component starts
    float speed = 0;  // what the agent was last told

    static constexpr auto fields = engine::authored(
        engine::field("ani", &Hostage::ani), engine::field("agent", &Hostage::agent),
        engine::field("rigs", &Hostage::rigs), engine::field("aliveColliders", &Hostage::aliveColliders),
        engine::field("bonds", &Hostage::bonds), engine::field("deathPush", &Hostage::deathPush),
        engine::field("hp", &Hostage::hp), engine::field("range", &Hostage::range));

    bool dead() const { return dead_; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void ApplyDamage(float damage, engine::Vector3 attackDir, engine::Vector3 attackerPos, engine::Transform* attacker,
                     bool isPlayer, bool isExplosion) override;

private:
    void Trigger(const char* name);
    void Fall(const engine::Vector3& attackDir);

    bool dead_ = false;
};

}  // namespace tf
