/*
 * Keeps an object's own state and ownership of children and components, and calls on the World for
 * activation and component start-up only once the object is live.
 */
#include "engine/core/Object.h"

#include "engine/core/World.h"

namespace engine {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

void Object::SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

Object* Object::FindChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

void Object::AttachChild(std::unique_ptr<Object> child) {
    child->parent_ = this;
    child->transform_.Changed();
    children_.push_back(std::move(child));
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!live_) return;
    // Under an inactive parent only the flag changes, since this subtree is already inactive in
    // the hierarchy.
    const bool parentActive = !parent_ || parent_->activeInHierarchy_;
    if (active && parentActive)
        world_->ActivateTree(*this);
    else if (!active && parentActive)
        world_->DeactivateTree(*this);
}

Component* Object::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner is set before the World sees the component, which is registered before it is
    // awakened; on an object not yet live it is merely stored.
    raw->object_ = this;
    components_.push_back(std::move(c));
    if (live_) {
        world_->Register(*raw);
        if (activeInHierarchy_) world_->AwakeAndEnable(*raw);
    }
    return raw;
}

}  // namespace engine
