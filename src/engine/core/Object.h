#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class World;

// The lists an object owns (children, components), kept in recycled storage like the objects
// themselves: spawning a copy allocates none once warm.
template <typename T>
using OwnedList = std::vector<std::unique_ptr<T>, RecycledHeapAllocator<std::unique_ptr<T>>>;

// A scene object: name, tag, layer, own active flag, parent and children, a transform and
// components. Objects are made and destroyed through the World.
class Object : public Trackable {
public:
    Object(World& world, std::string name);
    ~Object() override;

    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return live_ && activeInHierarchy_; }
    void SetActive(bool active);
    // Live objects take part in the frame loop; templates are never live.
    bool live() const { return live_; }
    bool pendingDestroy() const { return pendingDestroy_; }
    int scene() const { return scene_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Object* parent() const { return parent_; }
    const OwnedList<Object>& children() const { return children_; }
    Object* FindChild(std::string_view name) const;
    // Adds a child while building a hierarchy that is not live yet.
    void AttachChild(std::unique_ptr<Object> child);

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        CollectComponents(out);
        return out;
    }
    // Appends them to out instead, so that a kept list can be filled again without allocating.
    template <typename T>
    void CollectComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) out.push_back(t);
    }
    // Depth first, this object first. Inactive objects are skipped unless asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchyOrTemplate()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Appends them to out instead, like CollectComponents.
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchyOrTemplate()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) out.push_back(t);
        for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const OwnedList<Component>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    Component* Attach(std::unique_ptr<Component> c);
    bool activeInHierarchyOrTemplate() const { return live_ ? activeInHierarchy_ : activeSelf_; }

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool live_ = false;
    bool pendingDestroy_ = false;
    int scene_ = -1;
    Object* parent_ = nullptr;
    OwnedList<Object> children_;
    OwnedList<Component> components_;
    Transform transform_;
};

template <typename T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return object_->GetComponentInParent<T>();
}

}  // namespace engine
