#pragma once

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"

#include <cstdint>
#include <utility>
#include <vector>

class btDispatcher;

namespace engine {

class CollisionFilter;

// Follows which colliders touch from one physics step to the next and tells the components:
// OnCollisionEnter when two solid colliders begin to touch, OnTriggerEnter and OnTriggerExit
// when a trigger and another collider begin and stop overlapping. Every report goes to the
// enabled components of the collider's object and, when the collider belongs to a rigid body
// on another object, to that object's components as well; both sides are told, in the order of
// the colliders' creation. Objects that are being destroyed are not told.
//
// A collider that leaves physics (disabled, deactivated or destroyed) while inside a trigger
// sends OnTriggerExit at once, so that every enter is matched by an exit; not when the whole
// World is being destroyed.
class ContactTracker {
public:
    ContactTracker();
    ~ContactTracker();
    ContactTracker(const ContactTracker&) = delete;
    ContactTracker& operator=(const ContactTracker&) = delete;

    // After a step: reads the touching pairs from Bullet's contact manifolds and reports the
    // changes since the last step.
    void AfterStep(btDispatcher& dispatcher, const CollisionFilter& filter);
    // The collider is leaving physics: its pairs end. Returns the trigger pairs it was in, for
    // SendTriggerExits once the collider is out of Bullet.
    std::vector<std::pair<Handle<Collider>, Handle<Collider>>> ColliderRemoved(const Collider& collider);
    static void SendTriggerExits(const std::vector<std::pair<Handle<Collider>, Handle<Collider>>>& pairs);
    void Clear() { touching_.clear(); }

    // One contact point of a step, before the points are grouped by pair.
    struct RawContact;
    struct Enter;

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;  // serials, smaller first
    struct Pair {
        Key key;
        Handle<Collider> a, b;
        bool trigger = false;
    };

    bool Touching(const Key& key) const;

    // Sorted by key. The buffers below are kept from step to step so that steady contact
    // (bodies at rest on the ground) costs no allocation.
    std::vector<Pair> touching_;
    std::vector<Pair> next_;
    std::vector<RawContact> raw_;
    std::vector<Enter> enters_;
    std::vector<std::pair<Handle<Collider>, Handle<Collider>>> exits_;
};

}  // namespace engine
