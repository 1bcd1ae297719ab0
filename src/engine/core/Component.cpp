/*
 * Forwards a component's queries to its object and world, and pairs the OnEnable and OnDisable
 * hooks when the component is switched on or off. Coroutines are handed to the world's routines
 * with this component as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
const std::string& Component::name() const { return object_->name(); }
bool Component::CompareTag(std::string_view tag) const { return object_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // In these states only the flag changes, without a hook.
    if (!object_ || !object_->activeInHierarchy() || !awoken_ || pendingDestroy_) return;
    if (on && !enableCalled_) {
        // The flag and the frame lists change before the hook runs, so a SetEnabled call made
        // inside OnEnable finds them up to date and gets its matching OnDisable.
        enableCalled_ = true;
        object_->world().EnterFrameLists(*this);
        OnEnable();
    } else if (!on && enableCalled_) {
        enableCalled_ = false;
        object_->world().LeaveFrameLists(*this);
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!object_ || !object_->activeInHierarchy()) {
        Log::Errorf("Coroutine couldn't be started because the game object '{}' is inactive!",
                    object_ ? object_->name() : std::string());
        return {};
    }
    World& w = world();
    return w.routines().Start(*this, std::move(routine), w.clock().frameCount);
}

void Component::StopCoroutine(const RoutineHandle& routine) {
    if (object_) world().routines().Stop(routine);
}

void Component::StopAllCoroutines() {
    if (object_) world().routines().StopAll(this);
}

}  // namespace engine
