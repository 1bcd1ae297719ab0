#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"

#include <vector>

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace tf {

// The body of a dead soldier falling limp. The figure's parts carry their rigid bodies,
// colliders and joints switched off while the soldier lives; Fall switches them on, with the
// parts side by side under the soldier's object so that each moves on its own. The parts keep
// out of the way of shots and of each other, and are set down for good once they lie still (or
// after settleTime).
class SoldierRagdoll final : public engine::Component {
public:
    engine::Handle<engine::Transform> body;  // the figure; its descendants with a Rigidbody are the parts
    // The standing figure's shadow on the ground beneath its object: hidden once the body falls,
    // as the parts come to lie away from that spot and on the ground themselves.
    engine::Handle<engine::Transform> contactShadow;
    float settleTime = 4;                    // seconds at most before the body is set down
    float restSpeed = 0.08f;                 // units per second under which a part lies still

    static constexpr auto fields = engine::authored(engine::field("body", &SoldierRagdoll::body),
                                                    engine::field("contactShadow", &SoldierRagdoll::contactShadow),
                                                    engine::field("settleTime", &SoldierRagdoll::settleTime),
                                                    engine::field("restSpeed", &SoldierRagdoll::restSpeed));

    // Lets the body go with this velocity.
    void Fall(const engine::Vector3& velocity);
    bool falling() const { return falling_; }
    bool settled() const { return settled_; }
    const std::vector<engine::Handle<engine::Rigidbody>>& parts() const { return parts_; }

    // A copy gathers its parts at once.
    void Copied();
    void Awake() override;
    void FixedUpdate() override;

private:
    void GatherParts();
    void SetDown();

    std::vector<engine::Handle<engine::Rigidbody>> parts_;
    bool falling_ = false;
    bool settled_ = false;
    float fallen_ = 0;
    float stillFor_ = 0;
};

}  // namespace tf
