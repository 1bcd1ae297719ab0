#include "engine/physics/ContactTracker.h"

#include "engine/core/Object.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsRecords.h"

#include <functional>

namespace engine {
namespace {

// The objects whose components hear about a collider's contacts.
std::vector<Object*> ReceiversOf(const Collider& c) {
    std::vector<Object*> out{&c.gameObject()};
    if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject())
        out.push_back(&rb->gameObject());
    return out;
}

void Send(const Collider& receiver, const std::function<void(Component&)>& hook) {
    for (Object* o : ReceiversOf(receiver)) {
        if (o->pendingDestroy()) continue;  // going away at the end of this frame
        // A hook may add or remove components: call the ones present now, while they live.
        std::vector<Handle<Component>> targets;
        for (const auto& c : o->components()) targets.emplace_back(c.get());
        for (auto& t : targets)
            if (t && t->isActiveAndEnabled()) hook(*t);
    }
}

btVector3 VelocityAt(const ColliderRecord& r, const btVector3& point) {
    if (!r.body || !r.body->body) return {0, 0, 0};
    const btVector3 arm = point - r.body->body->getCenterOfMassPosition();
    return r.body->stepLinear + r.body->stepAngular.cross(arm);
}

Collision Report(const ColliderRecord& self, const ColliderRecord& other, std::vector<ContactPoint> contacts,
                 const btVector3& firstPoint) {
    Collision c;
    c.collider = other.collider;
    c.gameObject = &other.collider->gameObject();
    c.rigidbody = other.body ? other.body->rigidbody : nullptr;
    c.relativeVelocity = FromBt(VelocityAt(other, firstPoint) - VelocityAt(self, firstPoint));
    c.contacts = std::move(contacts);
    return c;
}

struct Touch {
    const ColliderRecord* a = nullptr;
    const ColliderRecord* b = nullptr;
    std::vector<ContactPoint> contacts;  // as a sees them
    btVector3 firstPoint{0, 0, 0};
};

}  // namespace

void ContactTracker::AfterStep(btDispatcher& dispatcher, const CollisionFilter& filter) {
    std::map<Key, Touch> now;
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
            Touch& t = now[{a->collider->serial(), b->collider->serial()}];
            const btVector3 point = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5);
            if (t.contacts.empty()) t.firstPoint = point;
            t.a = a;
            t.b = b;
            // Bullet's normal points from body 1 toward body 0.
            const btVector3 towardA = swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB;
            t.contacts.push_back({FromBt(point), FromBt(towardA), a->collider, b->collider, p.getDistance()});
        }
    }

    // Everything the hooks need is taken out of Bullet first: a hook may change the world.
    struct Enter {
        Handle<Collider> a, b;
        bool trigger;
        Collision forA, forB;
    };
    std::vector<Enter> enters;
    std::vector<std::pair<Handle<Collider>, Handle<Collider>>> exits;
    std::map<Key, Pair> next;
    for (auto& [key, t] : now) {
        const bool trigger = t.a->collider->isTrigger() || t.b->collider->isTrigger();
        next[key] = Pair{t.a->collider, t.b->collider, trigger};
        if (touching_.count(key)) continue;
        Enter e{t.a->collider, t.b->collider, trigger, {}, {}};
        if (!trigger) {
            std::vector<ContactPoint> mirrored;
            for (const ContactPoint& cp : t.contacts)
                mirrored.push_back({cp.point, -cp.normal, cp.otherCollider, cp.thisCollider, cp.separation});
            e.forA = Report(*t.a, *t.b, t.contacts, t.firstPoint);
            e.forB = Report(*t.b, *t.a, std::move(mirrored), t.firstPoint);
        }
        enters.push_back(std::move(e));
    }
    for (auto& [key, pair] : touching_)
        if (pair.trigger && !now.count(key)) exits.emplace_back(pair.a, pair.b);
    touching_ = std::move(next);

    for (auto& e : enters) {
        if (!e.a || !e.b) continue;
        if (e.trigger) {
            Send(*e.a, [&](Component& c) { if (e.b) c.OnTriggerEnter(*e.b); });
            Send(*e.b, [&](Component& c) { if (e.a) c.OnTriggerEnter(*e.a); });
        } else {
            Send(*e.a, [&](Component& c) { c.OnCollisionEnter(e.forA); });
            Send(*e.b, [&](Component& c) { c.OnCollisionEnter(e.forB); });
        }
    }
    SendTriggerExits(exits);
}

std::vector<std::pair<Handle<Collider>, Handle<Collider>>> ContactTracker::ColliderRemoved(const Collider& collider) {
    std::vector<std::pair<Handle<Collider>, Handle<Collider>>> exits;
    const auto serial = collider.serial();
    for (auto it = touching_.begin(); it != touching_.end();) {
        if (it->first.first == serial || it->first.second == serial) {
            if (it->second.trigger) exits.emplace_back(it->second.a, it->second.b);
            it = touching_.erase(it);
        } else {
            ++it;
        }
    }
    return exits;
}

void ContactTracker::SendTriggerExits(const std::vector<std::pair<Handle<Collider>, Handle<Collider>>>& pairs) {
    for (const auto& [a, b] : pairs) {
        if (!a || !b) continue;
        Send(*a, [&](Component& c) { if (b) c.OnTriggerExit(*b); });
        Send(*b, [&](Component& c) { if (a) c.OnTriggerExit(*a); });
    }
}

}  // namespace engine
