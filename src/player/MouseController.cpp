/*
 * Adds scaled drag input to a stored angle, clamps it and rebuilds the local rotation from the one
 * kept in Awake, which must therefore run before PlayerRotate.
 */
#include "player/MouseController.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "player/MoveController.h"

namespace tf {

void MouseController::Awake() { originalRotation = transform().localRotation(); }

// With limits of -60 and 60, 370 wraps to 10 and stays there, while 100 is clamped to 60.
float MouseController::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return engine::Clamp(angle, min, max);
}

void MouseController::PlayerRotate(float x, float y) {
    const bool aimingNow = controller && controller->aiming;
    if (xy == XY::X) {
        rotationX += (aimingNow ? sensitivityX * 0.5f : sensitivityX) * x;
        rotationX = ClampAngle(rotationX, minimumX, maximumX);
    } else {
        rotationY += (aimingNow ? sensitivityY * 0.5f : sensitivityY) * y;
        rotationY = ClampAngle(rotationY, minimumY, maximumY);
    }
    xQuaternion = engine::AngleAxis(rotationX, engine::kUp);
    yQuaternion = engine::AngleAxis(rotationY, -engine::kRight);
    // Rebuilt from the starting rotation on each call, so rounding errors do not pile up over many
    // small drags.
    transform().SetLocalRotation(originalRotation * xQuaternion * yQuaternion);
}

}  // namespace tf
