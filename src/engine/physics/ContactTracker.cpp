#include "engine/physics/ContactTracker.h"

#include "engine/core/Object.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsRecords.h"

#include <algorithm>
#include <array>
#include <functional>

namespace engine {
namespace {

// The objects whose components hear about a collider's contacts: its own and its body's.
struct Receivers {
    std::array<Object*, 2> objects{};
    std::size_t count = 0;
};

Receivers ReceiversOf(const Collider& c) {
    Receivers r;
    r.objects[r.count++] = &c.gameObject();
    if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject())
        r.objects[r.count++] = &rb->gameObject();
    return r;
}

void Send(const Collider& receiver, const std::function<void(Component&)>& hook) {
    const Receivers receivers = ReceiversOf(receiver);
    for (std::size_t i = 0; i < receivers.count; ++i) {
        Object* o = receivers.objects[i];
        if (o->pendingDestroy()) continue;  // going away at the end of this frame
        // A hook may add or remove components: call the ones present now, while they live.
        // Objects have few components; the list stays on the stack unless there are many.
        constexpr std::size_t kInline = 16;
        std::array<Handle<Component>, kInline> inlineTargets;
        std::vector<Handle<Component>> moreTargets;
        const auto& components = o->components();
        const std::size_t n = components.size();
        if (n > kInline) moreTargets.reserve(n);
        for (std::size_t k = 0; k < n; ++k) {
            if (n > kInline)
                moreTargets.emplace_back(components[k].get());
            else
                inlineTargets[k] = components[k].get();
        }
        for (std::size_t k = 0; k < n; ++k) {
            Handle<Component>& t = n > kInline ? moreTargets[k] : inlineTargets[k];
            if (t && t->isActiveAndEnabled()) hook(*t);
        }
    }
}

btVector3 VelocityAt(const ColliderRecord& r, const btVector3& point) {
    if (!r.body || !r.body->body) return {0, 0, 0};
    const btVector3 arm = point - r.body->body->getCenterOfMassPosition();
    return r.body->stepLinear + r.body->stepAngular.cross(arm);
}

// Everything of a collision report but its contact points.
void FillReport(Collision& c, const ColliderRecord& self, const ColliderRecord& other, const btVector3& firstPoint) {
    c.collider = other.collider;
    c.gameObject = &other.collider->gameObject();
    c.rigidbody = other.body ? other.body->rigidbody : nullptr;
    c.relativeVelocity = FromBt(VelocityAt(other, firstPoint) - VelocityAt(self, firstPoint));
}

}  // namespace

struct ContactTracker::RawContact {
    Key key;
    std::size_t order;  // as Bullet reported it
    const ColliderRecord* a;
    const ColliderRecord* b;
    btVector3 point;
    ContactPoint contact;  // as a sees it
};

struct ContactTracker::Enter {
    Handle<Collider> a, b;
    bool trigger;
    Collision forA, forB;
};

ContactTracker::ContactTracker() = default;
ContactTracker::~ContactTracker() = default;

bool ContactTracker::Touching(const Key& key) const {
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                               [](const Pair& p, const Key& k) { return p.key < k; });
    return it != touching_.end() && it->key == key;
}

void ContactTracker::AfterStep(btDispatcher& dispatcher, const CollisionFilter& filter) {
    raw_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > 0) continue;
            const ColliderRecord* r0 = RecordOf(m->getBody0(), p.m_index0);
            const ColliderRecord* r1 = RecordOf(m->getBody1(), p.m_index1);
            if (!r0 || !r1 || r0 == r1 || !filter.ShouldCollide(*r0->collider, *r1->collider)) continue;
            const bool swap = r1->collider->serial() < r0->collider->serial();
            const ColliderRecord* a = swap ? r1 : r0;
            const ColliderRecord* b = swap ? r0 : r1;
            const btVector3 point = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5);
            // Bullet's normal points from body 1 toward body 0.
            const btVector3 towardA = swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB;
            raw_.push_back({{a->collider->serial(), b->collider->serial()},
                            raw_.size(),
                            a,
                            b,
                            point,
                            {FromBt(point), FromBt(towardA), a->collider, b->collider, p.getDistance()}});
        }
    }
    // Ties keep Bullet's order, so a pair's first point is the first it reported (std::sort, as
    // stable_sort would take a buffer from the heap every step).
    std::sort(raw_.begin(), raw_.end(), [](const RawContact& x, const RawContact& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });

    // Everything the hooks need is taken out of Bullet first: a hook may change the world.
    next_.clear();
    exits_.clear();
    // Entries past enterCount are kept for their buffers.
    std::size_t enterCount = 0;
    for (std::size_t i = 0; i < raw_.size();) {
        std::size_t end = i;
        while (end < raw_.size() && raw_[end].key == raw_[i].key) ++end;
        const RawContact& first = raw_[i];
        const bool trigger = first.a->collider->isTrigger() || first.b->collider->isTrigger();
        next_.push_back(Pair{first.key, first.a->collider, first.b->collider, trigger});
        if (!Touching(first.key)) {
            if (enterCount == enters_.size()) enters_.emplace_back();
            Enter& e = enters_[enterCount++];
            e.a = first.a->collider;
            e.b = first.b->collider;
            e.trigger = trigger;
            e.forA.contacts.clear();
            e.forB.contacts.clear();
            if (!trigger) {
                for (std::size_t k = i; k < end; ++k) {
                    const ContactPoint& cp = raw_[k].contact;
                    e.forA.contacts.push_back(cp);
                    e.forB.contacts.push_back({cp.point, -cp.normal, cp.otherCollider, cp.thisCollider, cp.separation});
                }
                FillReport(e.forA, *first.a, *first.b, first.point);
                FillReport(e.forB, *first.b, *first.a, first.point);
            }
        }
        i = end;
    }
    for (const Pair& pair : touching_) {
        if (!pair.trigger) continue;
        const bool still = std::binary_search(next_.begin(), next_.end(), pair,
                                              [](const Pair& x, const Pair& y) { return x.key < y.key; });
        if (!still) exits_.emplace_back(pair.a, pair.b);
    }
    touching_.swap(next_);

    // A hook may remove a collider (ColliderRemoved), which leaves these buffers alone.
    for (std::size_t n = 0; n < enterCount; ++n) {
        Enter& e = enters_[n];
        if (!e.a || !e.b) continue;
        if (e.trigger) {
            Send(*e.a, [&](Component& c) {
                if (e.b) c.OnTriggerEnter(*e.b);
            });
            Send(*e.b, [&](Component& c) {
                if (e.a) c.OnTriggerEnter(*e.a);
            });
        } else {
            Send(*e.a, [&](Component& c) { c.OnCollisionEnter(e.forA); });
            Send(*e.b, [&](Component& c) { c.OnCollisionEnter(e.forB); });
        }
    }
    SendTriggerExits(exits_);
}

std::vector<std::pair<Handle<Collider>, Handle<Collider>>> ContactTracker::ColliderRemoved(const Collider& collider) {
    std::vector<std::pair<Handle<Collider>, Handle<Collider>>> exits;
    const auto serial = collider.serial();
    std::erase_if(touching_, [&](const Pair& p) {
        if (p.key.first != serial && p.key.second != serial) return false;
        if (p.trigger) exits.emplace_back(p.a, p.b);
        return true;
    });
    return exits;
}

void ContactTracker::SendTriggerExits(const std::vector<std::pair<Handle<Collider>, Handle<Collider>>>& pairs) {
    // Named members, not structured bindings: clang 14 cannot capture a binding in a lambda.
    for (const auto& pair : pairs) {
        const Handle<Collider>& a = pair.first;
        const Handle<Collider>& b = pair.second;
        if (!a || !b) continue;
        Send(*a, [&](Component& c) {
            if (b) c.OnTriggerExit(*b);
        });
        Send(*b, [&](Component& c) {
            if (a) c.OnTriggerExit(*a);
        });
    }
}

}  // namespace engine
