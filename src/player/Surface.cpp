/*
 * Finds the object's first component that implements IDamage at Awake and keeps it as a handle.
 */
#include "player/Surface.h"

#include "engine/core/Object.h"

namespace tf {

void Surface::Awake() {
    for (const auto& c : gameObject().components())
        if (dynamic_cast<IDamage*>(c.get())) {
            damage_ = c.get();
            return;
        }
}

SurfaceType Surface::GetSurface() const { return surface.empty() ? SurfaceType::Default : surface.front().surface; }

IDamage* Surface::damage() const {
    // The handle stores the Component base, so the interface is recovered by a cast on each call.
    engine::Component* c = damage_.Get();
    return c ? dynamic_cast<IDamage*>(c) : nullptr;
}

}  // namespace tf
