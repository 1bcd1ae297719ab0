#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Object;
class Transform;
class World;
class Collider;
struct Collision;
struct ComponentTypeEntry;

// The hooks the world calls on every component each frame (or each fixed step).
enum class ComponentHook : std::uint8_t { FixedUpdate, Update, LateUpdate, OnGUI, Count };
inline constexpr std::size_t kComponentHookCount = static_cast<std::size_t>(ComponentHook::Count);

// A piece of behaviour attached to an object. The engine calls the lifecycle hooks in the
// order of the frame loop; only enabled components on objects active in the hierarchy are
// updated.
class Component : public Trackable {
public:
    Component() = default;
    ~Component() override;

    Object& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The defaults of the per-frame hooks do nothing but note that they were reached: the world
    // then stops calling that hook on this class's components.
    virtual void Update() { MarkHookEmpty(ComponentHook::Update); }
    virtual void FixedUpdate() { MarkHookEmpty(ComponentHook::FixedUpdate); }
    virtual void LateUpdate() { MarkHookEmpty(ComponentHook::LateUpdate); }
    virtual void OnGUI() { MarkHookEmpty(ComponentHook::OnGUI); }
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    // Starts a routine owned by this component. It runs at once up to its first wait and
    // ends when it finishes, is stopped, or when this object is deactivated or destroyed.
    // Starting one on an inactive object logs an error and returns an empty handle.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& routine);
    void StopAllCoroutines();

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

private:
    friend class Object;
    friend class World;

    void MarkHookEmpty(ComponentHook hook) {
        emptyHooks_ |= static_cast<std::uint8_t>(1u << static_cast<unsigned>(hook));
    }
    bool HookEmpty(ComponentHook hook) const { return (emptyHooks_ >> static_cast<unsigned>(hook)) & 1u; }

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool pendingDestroy_ = false;
    std::uint8_t emptyHooks_ = 0;
    std::size_t updateIndex_ = static_cast<std::size_t>(-1);
    std::uint64_t order_ = 0;  // registration order: the order of the world's lists
    ComponentTypeEntry* type_ = nullptr;  // the world's entry for this component's class
};

// The name the engine's rules use for a component with behaviour.
using Behaviour = Component;

}  // namespace engine
