#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace engine {

class Object;
class Transform;
class World;
class Collider;
struct Collision;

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
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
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

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool pendingDestroy_ = false;
    std::size_t updateIndex_ = static_cast<std::size_t>(-1);
};

// The name the engine's rules use for a component with behaviour.
using Behaviour = Component;

}  // namespace engine
