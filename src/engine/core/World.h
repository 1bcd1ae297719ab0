#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// An engine service that takes part in the frame loop (physics, rendering, audio, ...).
class RemapContext;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // One fixed step, after the components' FixedUpdate.
    virtual void FixedStep(float /*dt*/) {}
    // After LateUpdate: draw, play, present.
    virtual void EndFrame() {}
    // Called just before a live object is freed.
    virtual void ObjectDestroyed(Object& /*object*/) {}
};

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    int handle = -1;
    bool IsValid() const { return handle >= 0; }
};

// Where scenes come from: the build list and a way to create a scene's objects.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual const std::vector<std::string>& BuildList() const = 0;
    // Creates the scene's objects in the world (under sceneHandle); false when it fails.
    virtual bool CreateScene(World& world, const std::string& name, int sceneHandle) = 0;
    // Why the last CreateScene failed, naming the file where there is one.
    virtual std::string LastError() const { return {}; }
};

// A scene that was asked for and could not be made.
struct SceneLoadFailure {
    std::string scene;
    std::string reason;
};

// Components in registration order. A removal leaves a hole that keeps the component's place,
// so one that comes back before the holes are compacted (when no pass runs) takes it again.
// A running pass notes where it stands, so that a component entering the list during the pass
// is visited exactly when it would have been had it stayed in the list all along.
struct ComponentList {
    struct Entry {
        Component* component;
        std::uint64_t order;  // the component's registration order
    };
    struct Pass {
        std::size_t next;          // the next entry to visit
        std::size_t end;           // one past the last entry this pass visits
        std::uint64_t orderLimit;  // components registered from here on wait for the next pass
        Pass* outer;               // a pass over the same list that this one runs inside
    };
    std::vector<Entry> items;
    bool dirty = false;
    Pass* pass = nullptr;  // the innermost running pass (a hook may start another, e.g. a nested overlay)
};

// The world's record of one component class: its live components, and the hooks it leaves empty.
struct ComponentTypeEntry {
    ComponentList list;
    std::uint8_t emptyHooks = 0;
};

// Everything live: objects, the frame loop, the clock, routines, scenes and systems.
// The last world constructed is the current one (what statics such as Time read).
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // A new empty, active object. With no parent it belongs to the active scene.
    Object& CreateObject(std::string name, Object* parent = nullptr);
    // A new object that is not live yet (a template or a hierarchy under construction).
    std::unique_ptr<Object> CreateDetached(std::string name);
    // Makes a detached hierarchy live in the active scene (or under parent) and runs
    // Awake and OnEnable on it, depth first.
    Object& Adopt(std::unique_ptr<Object> root, Object* parent = nullptr, int sceneHandle = -1);
    // Deep copy of an object hierarchy; references into the copied hierarchy point to the copy.
    Object& Instantiate(const Object& original, Object* parent = nullptr);
    Object& Instantiate(const Object& original, const Vector3& position, const Quaternion& rotation,
                        Object* parent = nullptr);
    std::unique_ptr<Object> Clone(const Object& original);
    // The same with only the components `keep` accepts (scenery without its behaviour, for a
    // picture); references to components left out still point at the original's.
    std::unique_ptr<Object> Clone(const Object& original, const std::function<bool(const Component&)>& keep);

    // Destroyed at the end of the frame (or after delay seconds of game time).
    void Destroy(Object& object, float delay = 0);
    void Destroy(Component& component);
    void DontDestroyOnLoad(Object& object);
    // Moves an object under another parent (or to the roots of its scene).
    void Reparent(Object& object, Object* newParent, bool worldPositionStays);

    // One frame of the given real duration.
    void Step(float realDeltaTime);

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    RoutineScheduler& routines() { return routines_; }

    // Scenes.
    void SetSceneSource(SceneSource* source) { sceneSource_ = source; }
    SceneSource* sceneSource() const { return sceneSource_; }
    // Takes effect at the end of the frame. False for an unknown name or index.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    // Loads at once (start-up and tests): the same steps as the end-of-frame load.
    bool LoadSceneNow(const std::string& name);
    const SceneInfo& activeScene() const { return activeScene_; }
    // The last scene load that failed (an unknown name, or a scene whose objects could not be
    // made), once: taking it clears it.
    std::optional<SceneLoadFailure> TakeSceneLoadFailure();
    static constexpr int kPersistentScene = -2;

    // Finding.
    Object* Find(std::string_view nameOrPath) const;
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindGameObjectsWithTag(std::string_view tag) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& r : roots_)
            if (!r->pendingDestroy_)
                if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        FindObjectsOfType(out, includeInactive);
        return out;
    }
    // The same into a list kept by the caller, so that a search every frame allocates nothing.
    // A final class is looked up in the world's list of that class's components (in the order
    // they became live) instead of searching the whole scene.
    template <typename T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        if constexpr (std::is_final_v<T>) {
            auto it = types_.find(std::type_index(typeid(T)));
            if (it == types_.end()) return;
            for (const auto& entry : it->second.list.items)
                if (entry.component && Findable(*entry.component, includeInactive))
                    out.push_back(static_cast<T*>(entry.component));
        } else {
            for (auto& r : roots_)
                if (!r->pendingDestroy_) r->template CollectInChildren<T>(out, includeInactive);
        }
    }
    const OwnedList<Object>& roots() const { return roots_; }

    // Systems.
    template <typename T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systemIndex_[std::type_index(typeid(T))] = system.get();
        systems_.push_back(std::move(system));
        return ref;
    }
    template <typename T>
    T* GetSystem() const {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Calls the hook on every enabled, started component of an active object, in registration
    // order, with beforeEach (when given) just before each call: the frame loop's passes and
    // engine passes such as the UI overlay. Components whose class leaves the hook empty are
    // called once and then left out.
    void RunHook(ComponentHook hook, const std::function<void(Component&)>& beforeEach = nullptr);

    // Application events, sent to every enabled component of active objects.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    // Asks the main loop to end (the application quits).
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // While the world itself is being destroyed: systems skip the reports they would send
    // about objects going away.
    bool tearingDown() const { return tearingDown_; }

private:
    friend class Object;
    friend class Component;

    void Register(Component& c);
    void Unregister(Component& c);
    void ActivateTree(Object& o);
    void DeactivateTree(Object& o);
    void RefreshActivity(Object& o, bool parentActive);
    void AwakeAndEnable(Component& c);
    void Disable(Component& c);
    void ProcessDestroys();
    void DestroyNow(Object& o);
    void FreeObject(Object& o);
    static void Enlist(ComponentList& list, Component& c);
    static void Delist(ComponentList& list, Component& c);
    static void Compact(ComponentList& list);
    // A component whose OnEnable is about to run joins the lists of the frame loop (the hooks
    // its class uses, and the not yet started); one whose OnDisable is about to run leaves them.
    // Sleeping components, such as a pool's warmed copies, so cost nothing a frame.
    void EnterFrameLists(Component& c);
    void LeaveFrameLists(Component& c);
    bool Findable(const Component& c, bool includeInactive) const;
    void ForEachComponent(const std::function<void(Component&)>& fn);
    void RunPendingStarts();
    void FinishSceneLoad();
    std::unique_ptr<Object> DetachFromParent(Object& o);

    Clock clock_;
    RoutineScheduler routines_;
    OwnedList<Object> roots_;
    std::vector<Component*> components_;  // live components in registration order
    bool componentsDirty_ = false;
    std::uint64_t nextOrder_ = 0;  // the registration order of the next component
    // The enabled components of active objects: those that may do something in each hook, and
    // those not started yet.
    std::array<ComponentList, kComponentHookCount> hooks_;
    ComponentList starting_;
    std::unordered_map<std::type_index, ComponentTypeEntry> types_;
    bool typesDirty_ = false;
    // Clone's lists, kept for their storage.
    std::unique_ptr<RemapContext> cloneRemap_;
    std::vector<std::pair<const Component*, Component*>> clonePairs_;
    std::vector<Handle<Object>> pendingObjectDestroys_;
    std::vector<Handle<Component>> pendingComponentDestroys_;
    std::vector<Handle<Object>> destroyingObjects_;
    std::vector<Handle<Component>> destroyingComponents_;
    std::vector<std::pair<double, Handle<Object>>> delayedDestroys_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemIndex_;
    SceneSource* sceneSource_ = nullptr;
    SceneInfo activeScene_{"", -1, 0};
    std::optional<std::string> pendingScene_;
    std::optional<SceneLoadFailure> sceneLoadFailure_;
    int nextSceneHandle_ = 1;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
    // Lists of objects whose activity changed, one per nesting depth, kept so that pooled
    // objects coming and going cost no allocation. A deque: growing it moves no list.
    class ScratchList;
    std::deque<std::vector<Object*>> scratch_;
    std::size_t scratchDepth_ = 0;
    World* previous_ = nullptr;
};

// Shorthands for the current world, as game code uses them.
Object& Instantiate(const Object& original, const Vector3& position, const Quaternion& rotation);
Object& Instantiate(const Object& original);
void Destroy(Object& object, float delay = 0);
void Destroy(Component& component);
void DontDestroyOnLoad(Object& object);

}  // namespace engine
