#include "platform/soldier/SoldierRagdoll.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace tf {
void SoldierRagdoll::Awake() {
    if (!body) return;
    for (auto* rb : body->gameObject().GetComponentsInChildren<engine::Rigidbody>(true)) parts_.emplace_back(rb);
}

void SoldierRagdoll::Fall(const engine::Vector3& velocity) {
    if (falling_ || settled_) return;
    falling_ = true;
    fallen_ = 0;
    stillFor_ = 0;
    if (contactShadow) contactShadow->gameObject().SetActive(false);
    // Side by side under the soldier: a dynamic body writes where it is in the world, so none
    // may move with another.
    engine::Transform& root = transform();
    std::vector<engine::Collider*> colliders;
    for (auto& part : parts_) {
        if (!part) continue;
        engine::Transform& t = part->transform();
        t.SetParent(&root, true);
        part->gameObject().SetLayer(engine::kIgnoreRaycastLayer);
        for (auto* c : part->gameObject().GetComponents<engine::Collider>()) {
            c->SetEnabled(true);
            colliders.push_back(c);
        }
    }
    auto& physics = engine::PhysicsWorld::Of(world());
    for (std::size_t i = 0; i < colliders.size(); ++i)
        for (std::size_t k = i + 1; k < colliders.size(); ++k) physics.IgnoreCollision(*colliders[i], *colliders[k]);
    for (auto& part : parts_)
        if (part) part->SetEnabled(true);
    for (auto& part : parts_) {
        if (!part) continue;
        part->SetVelocity(velocity);
        if (auto* joint = part->GetComponent<engine::CharacterJoint>()) joint->SetEnabled(true);
    }
}

void SoldierRagdoll::SetDown() {
    settled_ = true;
    falling_ = false;
    for (auto& part : parts_) {
        if (!part) continue;
        if (auto* joint = part->GetComponent<engine::CharacterJoint>()) joint->SetEnabled(false);
        part->SetEnabled(false);
        for (auto* c : part->gameObject().GetComponents<engine::Collider>()) c->SetEnabled(false);
    }
}

void SoldierRagdoll::FixedUpdate() {
    if (!falling_) return;
    const float dt = engine::Time::fixedDeltaTime();
    fallen_ += dt;
    float fastest = 0;
    for (auto& part : parts_)
        if (part) fastest = std::max(fastest, glm::length(part->velocity()));
    stillFor_ = fastest < restSpeed ? stillFor_ + dt : 0;
    if (stillFor_ >= 0.3f || fallen_ >= settleTime) SetDown();
}

}  // namespace tf
