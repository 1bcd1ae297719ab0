/*
 * Runs a world's frame loop and the whole life of its objects, from Adopt, which makes a tree
 * live, to ProcessDestroys, which frees it. Registering gives a component a rising order number,
 * and the frame lists are sorted by it, so hooks run in registration order even when components
 * leave and come back. Step drives a frame: clock, pending starts, fixed steps, updates, routines,
 * systems, destroys, then a requested scene load. Hooks may create, disable or destroy things at
 * any point, so flags are set before a hook is called, destroys are queued, and running passes are
 * adjusted instead of restarted.
 */
#include "engine/core/World.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {
World* g_current = nullptr;
}

// The world that was current is remembered, so worlds nest: destroying the inner one brings the
// outer one back.
World::World() : cloneRemap_(std::make_unique<RemapContext>()), previous_(g_current) { g_current = this; }

// The body runs before the members are destroyed, so systems still exist while the objects go and
// hear ObjectDestroyed for them. The flag comes first because those systems may ask tearingDown().
World::~World() {
    tearingDown_ = true;
    routines_.Clear();
    while (!roots_.empty()) DestroyNow(*roots_.back());
    components_.clear();
    // A world that is not the current one leaves the current one as it is.
    if (g_current == this) g_current = previous_;
}

// Needs a current world, since the pointer is not tested; HasCurrent tells whether there is one.
World& World::Current() { return *g_current; }
bool World::HasCurrent() { return g_current != nullptr; }

double RoutineClockNow() { return g_current ? g_current->clock().time : 0.0; }

Object& World::CreateObject(std::string name, Object* parent) {
    auto o = CreateDetached(std::move(name));
    return Adopt(std::move(o), parent);
}

std::unique_ptr<Object> World::CreateDetached(std::string name) {
    return std::make_unique<Object>(*this, std::move(name));
}

// Borrows the scratch list of the current nesting depth (hooks may change activity again).
class World::ScratchList {
public:
    // Depth picks the list: an outer ActivateTree holds list 0, and an Adopt called from one of
    // its hooks gets list 1. A new list is made only when the depth is reached for the first time.
    explicit ScratchList(World& w) : world_(w) {
        if (w.scratchDepth_ == w.scratch_.size()) w.scratch_.emplace_back();
        list_ = &w.scratch_[w.scratchDepth_++];
    }
    ~ScratchList() {
        // Clearing keeps the capacity and hands the next borrower an empty list. Borrowers must
        // end in reverse order of their start, which scoped variables ensure.
        list_->clear();
        --world_.scratchDepth_;
    }
    // A copy would lower the depth a second time and let two users share one list.
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;
    std::vector<Object*>& get() { return *list_; }

private:
    World& world_;
    std::vector<Object*>* list_;
};

namespace {
// Parents come before their children. Callers walk this snapshot instead of the live child lists,
// which hooks may change.
void CollectDepthFirst(Object& o, std::vector<Object*>& order) {
    order.push_back(&o);
    for (auto& c : o.children()) CollectDepthFirst(*c, order);
}
}  // namespace

Object& World::Adopt(std::unique_ptr<Object> root, Object* parent, int sceneHandle) {
    Object& ref = *root;
    // A parent's scene wins over the handle passed in. Without a parent, -1 means the active
    // scene, while -2 (kPersistentScene) is accepted although it is negative.
    const int scene = parent
                          ? parent->scene_
                          : (sceneHandle >= 0 || sceneHandle == kPersistentScene ? sceneHandle : activeScene_.handle);
    ref.parent_ = parent;
    ref.transform_.Changed();
    if (parent)
        parent->children_.push_back(std::move(root));
    else
        roots_.push_back(std::move(root));

    ScratchList scratch(*this);
    std::vector<Object*>& order = scratch.get();
    CollectDepthFirst(ref, order);
    // The whole tree is registered, and its activity set below, before the first Awake runs, so an
    // Awake can already find components further down the tree.
    for (Object* o : order) {
        o->live_ = true;
        o->scene_ = scene;
        for (auto& c : o->components_) Register(*c);
    }
    RefreshActivity(ref, !parent || parent->activeInHierarchy_);
    // Activity is read again for each object, because an earlier hook may have switched it off.
    // Indexing with a fresh size allows for an Awake that adds components. Objects that are
    // inactive here get their Awake later, from ActivateTree.
    for (Object* o : order)
        if (o->activeInHierarchy_)
            for (std::size_t i = 0; i < o->components_.size(); ++i) AwakeAndEnable(*o->components_[i]);
    return ref;
}

// Sets the flags without calling a hook; ActivateTree and DeactivateTree are the versions that
// report changes.
void World::RefreshActivity(Object& o, bool parentActive) {
    o.activeInHierarchy_ = parentActive && o.activeSelf_;
    for (auto& c : o.children_) RefreshActivity(*c, o.activeInHierarchy_);
}

void World::Register(Component& c) {
    // The index lets Unregister reach the component's slot without a search. ProcessDestroys
    // rewrites it when it closes the holes.
    c.updateIndex_ = components_.size();
    components_.push_back(&c);
    c.order_ = nextOrder_++;
    // typeid of a reference gives the object's real class. An unordered_map does not move its
    // elements when it grows, so the pointer kept in type_ stays good.
    ComponentTypeEntry& type = types_[std::type_index(typeid(c))];
    c.type_ = &type;
    Enlist(type.list, c);
}

void World::Unregister(Component& c) {
    if (c.updateIndex_ < components_.size() && components_[c.updateIndex_] == &c) {
        // A null is left instead of erasing, so that a ForEachComponent loop in progress keeps its
        // indices. ProcessDestroys removes the nulls.
        components_[c.updateIndex_] = nullptr;
        componentsDirty_ = true;
    }
    // No valid index has this value, so a second call skips the block above.
    c.updateIndex_ = static_cast<std::size_t>(-1);
    LeaveFrameLists(c);
    if (c.type_) {
        Delist(c.type_->list, c);
        typesDirty_ = true;
        c.type_ = nullptr;
    }
}

namespace {
// Binary search for the first entry whose order is not below the given one, or the end. It relies
// on holes keeping their order number, which leaves the list sorted.
std::vector<ComponentList::Entry>::iterator PlaceOf(ComponentList& list, std::uint64_t order) {
    return std::lower_bound(list.items.begin(), list.items.end(), order,
                            [](const ComponentList::Entry& e, std::uint64_t o) { return e.order < o; });
}
}  // namespace

void World::Enlist(ComponentList& list, Component& c) {
    const auto at = PlaceOf(list, c.order_);
    if (at != list.items.end() && at->order == c.order_) {
        // No entry moves, so running passes need no change.
        at->component = &c;  // its own hole, or already there
        return;
    }
    const auto index = static_cast<std::size_t>(at - list.items.begin());
    list.items.insert(at, ComponentList::Entry{&c, c.order_});
    // Keeps each running pass on its entry. With next 3 and end 5, an insertion at index 1 gives 4
    // and 6, so the same component comes next. At index 3 only end grows, and the newcomer is
    // visited in this pass. One registered after the pass began has an order at or above
    // orderLimit, sorts behind the others and is not counted.
    for (ComponentList::Pass* p = list.pass; p; p = p->outer) {
        if (index < p->next) {
            ++p->next;
            ++p->end;
        } else if (c.order_ < p->orderLimit) {
            ++p->end;
        }
    }
}

// Only empties the entry, so positions held by running passes stay right. A component that is not
// in the list is ignored, which lets LeaveFrameLists try every list.
void World::Delist(ComponentList& list, Component& c) {
    const auto at = PlaceOf(list, c.order_);
    if (at != list.items.end() && at->component == &c) {
        at->component = nullptr;
        list.dirty = true;
    }
}

void World::Compact(ComponentList& list) {
    // Erasing would shift entries under a pass's next and end. The dirty mark stays set, so a
    // later call does the work.
    if (!list.dirty || list.pass) return;
    std::erase_if(list.items, [](const ComponentList::Entry& e) { return !e.component; });
    list.dirty = false;
}

// Must run after Register, which sets type_. Bit h of emptyHooks stands for hook list h: with a
// mask of binary 0100, list 2 is skipped.
void World::EnterFrameLists(Component& c) {
    if (!c.type_) return;
    // A hook this class was seen to leave empty is not called at all.
    for (std::size_t h = 0; h < kComponentHookCount; ++h)
        if (!((c.type_->emptyHooks >> h) & 1u)) Enlist(hooks_[h], c);
    // A component that is enabled again after its Start does not queue for a second one.
    if (!c.started_) Enlist(starting_, c);
}

void World::LeaveFrameLists(Component& c) {
    for (auto& list : hooks_) Delist(list, c);
    Delist(starting_, c);
}

bool World::Findable(const Component& c, bool includeInactive) const {
    // includeInactive lifts only the activity test; a component marked for destruction stays
    // hidden either way.
    if (c.pendingDestroy_ || (!includeInactive && !c.object_->activeInHierarchy_)) return false;
    // As a search from the roots would: nothing under a root that is being destroyed.
    const Object* root = c.object_;
    while (root->parent_) root = root->parent_;
    return !root->pendingDestroy_;
}

// Awake runs once per component and does not depend on enabled_; OnEnable needs both the component
// enabled and its object active. Both flags are set before their hooks, so a hook that leads back
// here does not run twice.
void World::AwakeAndEnable(Component& c) {
    if (c.pendingDestroy_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Awake may have deactivated the object or disabled the component.
    if (c.enabled_ && !c.enableCalled_ && c.object_->activeInHierarchy() && !c.pendingDestroy_) {
        c.enableCalled_ = true;
        // Joining comes before the hook: if OnEnable disables the component, Disable finds it in
        // the lists and takes it out.
        EnterFrameLists(c);
        c.OnEnable();
    }
}

void World::Disable(Component& c) {
    // Routines stop even where OnEnable never ran. The enableCalled_ test pairs each OnDisable
    // with one earlier OnEnable.
    routines_.StopAll(&c);
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        LeaveFrameLists(c);
        c.OnDisable();
    }
}

// Works in two steps: flags for the whole subtree first, hooks afterwards. A hook therefore sees
// the final activity of the tree, and objects that were already active get no second call.
void World::ActivateTree(Object& o) {
    ScratchList scratch(*this);
    std::vector<Object*>& newlyActive = scratch.get();
    auto walk = [&](auto& self, Object& x, bool parentActive) -> void {
        const bool was = x.activeInHierarchy_;
        x.activeInHierarchy_ = parentActive && x.activeSelf_;
        if (x.activeInHierarchy_ && !was) newlyActive.push_back(&x);
        for (auto& c : x.children_) self(self, *c, x.activeInHierarchy_);
    };
    walk(walk, o, !o.parent_ || o.parent_->activeInHierarchy_);
    // The flag is tested before each component, since a hook of the one before may have
    // deactivated the object again.
    for (Object* x : newlyActive)
        for (std::size_t i = 0; i < x->components_.size(); ++i)
            if (x->activeInHierarchy_) AwakeAndEnable(*x->components_[i]);
}

// The mirror of ActivateTree: the subtree already reads as inactive when the first OnDisable runs,
// and only objects that were active before are told.
void World::DeactivateTree(Object& o) {
    ScratchList scratch(*this);
    std::vector<Object*>& newlyInactive = scratch.get();
    auto walk = [&](auto& self, Object& x, bool parentActive) -> void {
        const bool was = x.activeInHierarchy_;
        x.activeInHierarchy_ = parentActive && x.activeSelf_;
        if (was && !x.activeInHierarchy_) newlyInactive.push_back(&x);
        for (auto& c : x.children_) self(self, *c, x.activeInHierarchy_);
    };
    walk(walk, o, !o.parent_ || o.parent_->activeInHierarchy_);
    for (Object* x : newlyInactive)
        for (std::size_t i = 0; i < x->components_.size(); ++i) Disable(*x->components_[i]);
}

// Hands ownership to the caller, who must store the object or let it die. Null means no list owned
// it, as for the root of a detached hierarchy.
std::unique_ptr<Object> World::DetachFromParent(Object& o) {
    auto& list = o.parent_ ? o.parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &o; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<Object> owned = std::move(*it);
    list.erase(it);
    o.parent_ = nullptr;
    o.transform_.Changed();
    return owned;
}

void World::Reparent(Object& object, Object* newParent, bool worldPositionStays) {
    if (newParent == object.parent_) return;
    for (Object* p = newParent; p; p = p->parent_)
        if (p == &object) return;  // would make a cycle
    // Read before detaching, because the world pose depends on the old parent.
    const Vector3 pos = object.transform_.position();
    const Quaternion rot = object.transform_.rotation();
    auto owned = DetachFromParent(object);
    if (!owned) return;
    object.parent_ = newParent;
    object.transform_.Changed();
    if (newParent) {
        newParent->children_.push_back(std::move(owned));
    } else {
        roots_.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        object.transform_.SetPosition(pos);
        object.transform_.SetRotation(rot);
    }
    // A detached hierarchy gets its scene and its hooks later, from Adopt.
    if (!object.live_) return;
    // An object moved to the roots keeps the scene it had.
    if (newParent) {
        auto setScene = [&](auto& self, Object& x) -> void {
            x.scene_ = newParent->scene_;
            for (auto& c : x.children_) self(self, *c);
        };
        setScene(setScene, object);
    }
    const bool parentActive = !newParent || newParent->activeInHierarchy_;
    // Hooks fire only where activity really changes, so a move between two active parents calls
    // none.
    if (parentActive)
        ActivateTree(object);
    else
        DeactivateTree(object);
}

Object& World::Instantiate(const Object& original, Object* parent) { return Adopt(Clone(original), parent); }

Object& World::Instantiate(const Object& original, const Vector3& position, const Quaternion& rotation,
                           Object* parent) {
    auto copy = Clone(original);
    // Set before Adopt, so that a copy without a parent already stands in place when its Awake
    // runs.
    copy->transform().SetLocalPosition(position);
    copy->transform().SetLocalRotation(rotation);
    Object& ref = Adopt(std::move(copy), parent);
    // Under a parent, the local values set above are an offset: with a plain parent at x = 10, a
    // position of x = 3 would stand at 13. The world pose is therefore set once the two are
    // linked.
    if (parent) ref.transform().SetPositionAndRotation(position, rotation);
    return ref;
}

std::unique_ptr<Object> World::Clone(const Object& original) { return Clone(original, nullptr); }

// Copies in two passes. The first creates every object and component and records original and copy
// in remap; the second copies the components' data. A reference may point to something later in
// the tree, so its copy must exist before the data is copied. The result is detached, and no hook
// has run on it.
std::unique_ptr<Object> World::Clone(const Object& original, const std::function<bool(const Component&)>& keep) {
    // The lists are the world's, kept from copy to copy: no component's copy makes another.
    RemapContext& remap = *cloneRemap_;
    auto& pairs = clonePairs_;
    remap.Clear();
    pairs.clear();
    auto copyTree = [&](auto& self, const Object& src) -> std::unique_ptr<Object> {
        auto dst = CreateDetached(src.name_);
        dst->tag_ = src.tag_;
        dst->layer_ = src.layer_;
        dst->activeSelf_ = src.activeSelf_;
        dst->transform_.SetLocalPosition(src.transform_.localPosition());
        dst->transform_.SetLocalRotation(src.transform_.localRotation());
        dst->transform_.SetLocalScale(src.transform_.localScale());
        remap.Add(src, *dst);
        remap.Add(src.transform_, dst->transform_);
        dst->components_.reserve(src.components_.size());
        for (auto& c : src.components_) {
            // Components already marked for destruction are not carried into the copy.
            if (c->pendingDestroy_ || (keep && !keep(*c))) continue;
            const ComponentType* type = ComponentRegistry::Global().Find(std::type_index(typeid(*c)));
            if (!type || !type->create) {
                Log::Errorf("cannot copy a component of type {} on \"{}\": it is not registered", typeid(*c).name(),
                            src.name_);
                continue;
            }
            auto copy = type->create();
            copy->enabled_ = c->enabled_;
            copy->object_ = dst.get();
            remap.Add(*c, *copy);
            pairs.emplace_back(c.get(), copy.get());
            dst->components_.push_back(std::move(copy));
        }
        dst->children_.reserve(src.children_.size());
        for (auto& child : src.children_) dst->AttachChild(self(self, *child));
        return dst;
    };
    auto root = copyTree(copyTree, original);
    remap.Seal();
    for (auto& [src, dst] : pairs) {
        const ComponentType* type = ComponentRegistry::Global().Find(std::type_index(typeid(*src)));
        // The lookup succeeds here, because only components whose type was found were added to
        // pairs.
        type->copy(*src, *dst, remap);
    }
    return root;
}

void World::Destroy(Object& object, float delay) {
    if (delay > 0) {
        // Measured in scaled game time, so a time scale of 0 holds the countdown. Asked at 12.0
        // with a delay of 1.5, it falls due in the first ProcessDestroys at 13.5 or later. Until
        // then pendingDestroy_ stays unset, and the object can still be found.
        delayedDestroys_.emplace_back(clock_.time + delay, Handle<Object>(&object));
        return;
    }
    if (object.pendingDestroy_) return;
    // The mark takes effect at once: searches skip the object for the rest of the frame, although
    // it is freed later. It also keeps a repeated request out of the queue.
    object.pendingDestroy_ = true;
    pendingObjectDestroys_.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component.pendingDestroy_) return;
    component.pendingDestroy_ = true;
    pendingComponentDestroys_.emplace_back(&component);
}

void World::DontDestroyOnLoad(Object& object) {
    if (object.parent_) {
        Log::Warning("DontDestroyOnLoad only works for root objects");
        return;
    }
    auto mark = [&](auto& self, Object& x) -> void {
        // FinishSceneLoad spares roots that carry this value.
        x.scene_ = kPersistentScene;
        for (auto& c : x.children_) self(self, *c);
    };
    mark(mark, object);
}

// Children go first. Systems are told while the object's components are still registered and
// owned; the memory itself is released later, by DestroyNow.
void World::FreeObject(Object& o) {
    for (auto& c : o.children_) FreeObject(*c);
    for (auto& s : systems_) s->ObjectDestroyed(o);
    for (auto& c : o.components_) {
        routines_.StopAll(c.get());
        Unregister(*c);
        c->MarkDead();
    }
    o.transform_.MarkDead();
    o.MarkDead();
}

void World::DestroyNow(Object& o) {
    if (!o.Alive()) return;
    // Disable and tear down depth first, then free the hierarchy.
    auto teardown = [&](auto& self, Object& x) -> void {
        // All components of an object are disabled before the first OnDestroy among them, and a
        // parent's hooks run before its children's. Inactive objects had their OnDisable when they
        // were deactivated.
        for (auto& c : x.components_) {
            if (x.live_ && x.activeInHierarchy_) Disable(*c);
            routines_.StopAll(c.get());
        }
        for (auto& c : x.components_)
            if (c->awoken_) {
                // Cleared before the call so that OnDestroy runs once. A component that never woke
                // gets no OnDestroy.
                c->awoken_ = false;
                c->OnDestroy();
            }
        for (auto& child : x.children_) self(self, *child);
    };
    teardown(teardown, o);
    // Freeing waits until the hooks of the whole tree have run, so an OnDestroy can still reach
    // other parts of it.
    FreeObject(o);
    auto owned = DetachFromParent(o);
    owned.reset();
}

void World::ProcessDestroys() {
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        // The object was destroyed some other way before its delay ran out.
        if (!it->second) {
            it = delayedDestroys_.erase(it);
        } else if (clock_.time >= it->first) {
            // Only queues the object; the loop below destroys it in this same call.
            Destroy(*it->second);
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    // Destroying may request more destroys (OnDestroy); run until none are left.
    while (!pendingComponentDestroys_.empty() || !pendingObjectDestroys_.empty()) {
        // Swapped with lists kept for the purpose: the pending lists keep their storage.
        destroyingComponents_.clear();
        // Requests made by hooks in this round go to the emptied pending list, not the one being
        // walked, and are taken up by the next round.
        destroyingComponents_.swap(pendingComponentDestroys_);
        for (auto& h : destroyingComponents_) {
            Component* c = h.Get();
            if (!c) continue;
            Object& owner = c->gameObject();
            if (owner.live_ && owner.activeInHierarchy_) Disable(*c);
            routines_.StopAll(c);
            if (c->awoken_) c->OnDestroy();
            Unregister(*c);
            c->MarkDead();
            // Erasing the owner's pointer frees the component, so it comes after the hooks and
            // Unregister.
            auto& list = owner.components_;
            list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
        }
        destroyingObjects_.clear();
        destroyingObjects_.swap(pendingObjectDestroys_);
        for (auto& h : destroyingObjects_)
            if (Object* o = h.Get()) DestroyNow(*o);
    }
    destroyingComponents_.clear();
    destroyingObjects_.clear();
    if (componentsDirty_) {
        std::erase(components_, nullptr);
        // Closing the holes moved the entries, and Unregister relies on an exact index.
        for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->updateIndex_ = i;
        componentsDirty_ = false;
    }
    if (typesDirty_) {
        for (auto& [type, entry] : types_) Compact(entry.list);
        typesDirty_ = false;
    }
}

// Unlike RunHook, this also reaches components that have not started yet. The count is taken once,
// so components registered by a callback are left out.
void World::ForEachComponent(const std::function<void(Component&)>& fn) {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (!c || !c->enabled_ || c->pendingDestroy_ || !c->awoken_) continue;
        if (!c->object_->activeInHierarchy_) continue;
        fn(*c);
    }
}

void World::RunHook(ComponentHook hook, const std::function<void(Component&)>& beforeEach) {
    const auto h = static_cast<std::size_t>(hook);
    ComponentList& list = hooks_[h];
    Compact(list);
    // Components registered during the pass wait for the next one.
    ComponentList::Pass pass{0, list.items.size(), nextOrder_, list.pass};
    // Linking the pass lets Enlist correct its positions. A nested pass over the same list goes in
    // front, and the outer one is put back at the end.
    list.pass = &pass;
    while (pass.next < pass.end) {
        // next moves on before the call, and Enlist shifts it along with the entries, so next - 1
        // still marks this component after its hook.
        Component* c = list.items[pass.next++].component;
        // A component enabled after this frame's starts is already in the list, but is passed over
        // until RunPendingStarts has started it.
        if (!c || !c->enabled_ || c->pendingDestroy_ || !c->awoken_ || !c->started_) continue;
        if (!c->object_->activeInHierarchy_) continue;
        if (beforeEach) beforeEach(*c);
        switch (hook) {
            case ComponentHook::FixedUpdate: c->FixedUpdate(); break;
            case ComponentHook::Update: c->Update(); break;
            case ComponentHook::LateUpdate: c->LateUpdate(); break;
            case ComponentHook::OnGUI: c->OnGUI(); break;
            case ComponentHook::Count: break;
        }
        // A component freed by its own hook has left the list already; the hook may have
        // moved the pass on by adding components before this one.
        if (list.items[pass.next - 1].component == c && c->HookEmpty(hook)) {
            Delist(list, *c);
            // The bit covers the whole class: components enabled later skip this list, while those
            // already in it leave after one call of their own.
            if (c->type_) c->type_->emptyHooks |= static_cast<std::uint8_t>(1u << h);
        }
    }
    list.pass = pass.outer;
}

// Uses the same kind of pass as RunHook. A component registered by a Start waits for the next
// frame, for its own Start and for its updates.
void World::RunPendingStarts() {
    Compact(starting_);
    ComponentList::Pass pass{0, starting_.items.size(), nextOrder_, starting_.pass};
    starting_.pass = &pass;
    while (pass.next < pass.end) {
        Component* c = starting_.items[pass.next++].component;
        if (!c || c->started_ || !c->enabled_ || c->pendingDestroy_ || !c->awoken_) continue;
        if (!c->object_->activeInHierarchy_) continue;
        // Marked and delisted before the call, so that a Start which disables and enables its own
        // component does not queue it again.
        c->started_ = true;
        Delist(starting_, *c);
        c->Start();
    }
    starting_.pass = pass.outer;
}

void World::Step(float realDeltaTime) {
    g_current = this;
    ++clock_.frameCount;
    clock_.unscaledDeltaTime = realDeltaTime;
    clock_.unscaledTime += realDeltaTime;
    // The cap applies to game time alone. With a maximum of 0.1 and a time scale of 0.5, a frame
    // of 0.3 s adds 0.3 to unscaledTime but 0.05 to time.
    const float clamped = std::min(realDeltaTime, clock_.maximumDeltaTime);
    clock_.deltaTime = clamped * clock_.timeScale;
    clock_.time += clock_.deltaTime;

    RunPendingStarts();

    // At a time scale of 0 no fixed step runs, while Update and LateUpdate still do, with a
    // deltaTime of 0.
    if (clock_.timeScale > 0) {
        // Left-over time carries to later frames: a fixed step of 0.02 and a frame of 0.05 give
        // two steps and leave 0.01. The fixed step must be above zero, or the loop below would not
        // end.
        fixedAccumulator_ += clock_.deltaTime;
        const double step = clock_.fixedDeltaTime;
        // A small tolerance keeps 1/60 s frames from drifting a step late.
        while (fixedAccumulator_ + 1e-7 >= step) {
            fixedAccumulator_ -= step;
            clock_.fixedTime += step;
            clock_.inFixedStep = true;
            RunHook(ComponentHook::FixedUpdate);
            for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(clock_.fixedDeltaTime);
            clock_.inFixedStep = false;
        }
    }

    RunHook(ComponentHook::Update);
    // Routines resume between Update and LateUpdate; the end-of-frame phase waits until the
    // systems have finished their EndFrame.
    routines_.RunFramePhase(clock_.frameCount, clock_.time);
    RunHook(ComponentHook::LateUpdate);
    // By index: a system may be added while the others run (made on first use).
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
    routines_.RunEndOfFramePhase(clock_.frameCount);
    // Runs after the frame's passes and before the scene change, so this frame's requests are
    // settled first.
    ProcessDestroys();
    FinishSceneLoad();
}

void World::SendApplicationPause(bool paused) {
    ForEachComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
    ForEachComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

bool World::LoadScene(const std::string& name) {
    if (!sceneSource_) {
        Log::Errorf("Scene '{}' couldn't be loaded: no scenes are configured", name);
        return false;
    }
    const auto& list = sceneSource_->BuildList();
    if (std::find(list.begin(), list.end(), name) == list.end()) {
        Log::Errorf("Scene '{}' couldn't be loaded because it has not been added to the build settings", name);
        sceneLoadFailure_ = SceneLoadFailure{name, "it is not in the build list"};
        return false;
    }
    // Only notes the name, so the last valid request in a frame wins; a refused one leaves an
    // earlier request standing.
    pendingScene_ = name;
    return true;
}

bool World::LoadScene(int buildIndex) {
    if (!sceneSource_ || buildIndex < 0 || buildIndex >= static_cast<int>(sceneSource_->BuildList().size())) {
        Log::Errorf("Scene with build index {} couldn't be loaded", buildIndex);
        return false;
    }
    return LoadScene(sceneSource_->BuildList()[static_cast<std::size_t>(buildIndex)]);
}

std::optional<SceneLoadFailure> World::TakeSceneLoadFailure() { return std::exchange(sceneLoadFailure_, std::nullopt); }

bool World::LoadSceneNow(const std::string& name) {
    if (!LoadScene(name)) return false;
    FinishSceneLoad();
    return activeScene_.name == name;
}

void World::FinishSceneLoad() {
    if (!pendingScene_) return;
    const std::string name = *pendingScene_;
    // Cleared before any hook runs, so a LoadScene called while the old scene goes or the new one
    // wakes is kept for the next load.
    pendingScene_.reset();
    for (auto& r : roots_)
        if (r->scene_ != kPersistentScene) Destroy(*r);
    // The old scene's OnDisable and OnDestroy finish before the new scene becomes active.
    ProcessDestroys();
    const auto& list = sceneSource_->BuildList();
    const auto it = std::find(list.begin(), list.end(), name);
    // Set before CreateScene, so objects made without a handle already join the new scene. Handles
    // count up from 1, as the world's initial scene has 0.
    activeScene_ = SceneInfo{name, static_cast<int>(it - list.begin()), nextSceneHandle_++};
    // Each scene starts at normal speed.
    clock_.timeScale = 1;
    if (!sceneSource_->CreateScene(*this, name, activeScene_.handle)) {
        Log::Errorf("Scene '{}' failed to load", name);
        const std::string why = sceneSource_->LastError();
        sceneLoadFailure_ = SceneLoadFailure{name, why.empty() ? "its objects could not be made" : why};
    }
    // Objects that removed themselves while waking (a second copy of a persistent object)
    // are gone before the scene's first frame, so none of their components starts.
    ProcessDestroys();
}

Object* World::Find(std::string_view nameOrPath) const {
    // "Enemy/Arm" splits into "Enemy", sought among the roots, and "Arm", left to that root's
    // transform. Without a slash the whole text is one name, sought at every depth.
    const auto slash = nameOrPath.find('/');
    const auto first = nameOrPath.substr(0, slash);
    std::function<Object*(Object&)> search = [&](Object& o) -> Object* {
        // An inactive or pending object hides everything below it.
        if (!o.activeInHierarchy_ || o.pendingDestroy_) return nullptr;
        if (o.name_ == first) {
            if (slash == std::string_view::npos) return &o;
            Transform* t = o.transform_.Find(nameOrPath.substr(slash + 1));
            if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
        // If a root of the right name lacks the rest of the path, the search goes on with the next
        // root.
        if (slash != std::string_view::npos) return nullptr;  // paths start at a root
        for (auto& c : o.children_)
            if (Object* f = search(*c)) return f;
        return nullptr;
    };
    for (auto& r : roots_)
        if (Object* f = search(*r)) return f;
    return nullptr;
}

Object* World::FindWithTag(std::string_view tag) const {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

// The order is root by root, each parent before its children, which decides the object FindWithTag
// returns.
std::vector<Object*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    auto walk = [&](auto& self, Object& o) -> void {
        if (!o.activeInHierarchy_ || o.pendingDestroy_) return;
        if (o.tag_ == tag) out.push_back(&o);
        for (auto& c : o.children_) self(self, *c);
    };
    for (auto& r : roots_) walk(walk, *r);
    return out;
}

// These shorthands need a current world, as Current does.
Object& Instantiate(const Object& original, const Vector3& position, const Quaternion& rotation) {
    return World::Current().Instantiate(original, position, rotation);
}
Object& Instantiate(const Object& original) { return World::Current().Instantiate(original); }
void Destroy(Object& object, float delay) { World::Current().Destroy(object, delay); }
void Destroy(Component& component) { World::Current().Destroy(component); }
void DontDestroyOnLoad(Object& object) { World::Current().DontDestroyOnLoad(object); }

}  // namespace engine
