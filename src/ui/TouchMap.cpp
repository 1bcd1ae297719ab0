/*
 * Splits a drag between the pointer handlers, which only store the last step and a speed, and
 * Update, which does all the moving, damping and clamping.
 */
#include "ui/TouchMap.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace tf {

void TouchMap::OnPointerDown(const engine::PointerEventData& pointer) {
    speed = 0;
    lastPos = pointer.position;
}

void TouchMap::OnDrag(const engine::PointerEventData& pointer) {
    speed = kDragSpeed;
    dir = pointer.position - lastPos;
    lastPos = pointer.position;
}

void TouchMap::Update() {
    const float dt = engine::Time::deltaTime();
    transform().Translate({dir.x * dt * speed, dir.y * dt * speed, 0}, engine::Space::World);
    // At 60 frames a second f is about 0.083, so dir shrinks by a twelfth each frame; the clamp
    // stops a long frame from reversing it.
    const float f = engine::Clamp01(dt * kGlideDecay);
    dir = dir + (engine::Vector2{0, 0} - dir) * f;
    engine::Vector3 p = transform().localPosition();
    p.x = engine::Clamp(p.x, minX, maxX);
    p.y = engine::Clamp(p.y, minY, maxY);
    transform().SetLocalPosition(p);
}

}  // namespace tf
