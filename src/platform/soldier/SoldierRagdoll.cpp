#include "platform/soldier/SoldierRagdoll.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace tf {
namespace {

// The parts' colliders while they are switched, kept for its storage: a soldier falls once, so
// a list of its own would be new at every death. On the main thread, one soldier at a time.
std::vector<engine::Collider*>& ColliderList() {
    static std::vector<engine::Collider*> list;
    return list;
}

// The parts found while gathering them, kept for its storage in the same way.
std::vector<engine::Rigidbody*>& PartList() {
    static std::vector<engine::Rigidbody*> list;
    return list;
}

}  // namespace

// A copy gathers its parts as it is made, so that one made ahead (a reserved soldier) has its
// list ready when it is spawned; a soldier placed in a scene gathers them when it wakes.
void SoldierRagdoll::Copied() { GatherParts(); }

void SoldierRagdoll::Awake() {
    if (parts_.empty()) GatherParts();
}

void SoldierRagdoll::GatherParts() {
    parts_.clear();
    if (!body) return;
    std::vector<engine::Rigidbody*>& found = PartList();
    found.clear();
    body->gameObject().CollectInChildren(found, true);
    parts_.reserve(found.size());
    for (auto* rb : found) parts_.emplace_back(rb);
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
    std::vector<engine::Collider*>& colliders = ColliderList();
    colliders.clear();
    for (auto& part : parts_) {
        if (!part) continue;
        engine::Transform& t = part->transform();
        t.SetParent(&root, true);
        part->gameObject().SetLayer(engine::kIgnoreRaycastLayer);
        const std::size_t first = colliders.size();
        part->gameObject().CollectComponents(colliders);
        for (std::size_t i = first; i < colliders.size(); ++i) colliders[i]->SetEnabled(true);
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
    std::vector<engine::Collider*>& colliders = ColliderList();
    for (auto& part : parts_) {
        if (!part) continue;
        if (auto* joint = part->GetComponent<engine::CharacterJoint>()) joint->SetEnabled(false);
        part->SetEnabled(false);
        colliders.clear();
        part->gameObject().CollectComponents(colliders);
        for (auto* c : colliders) c->SetEnabled(false);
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
