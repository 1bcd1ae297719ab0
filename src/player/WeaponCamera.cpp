/*
 * Copies local, not world, pose, so the two cameras coincide only under matching parents.
 */
#include "player/WeaponCamera.h"

#include "engine/core/Transform.h"

namespace tf {

void WeaponCamera::LateUpdate() {
    if (!mainCamera) return;
    transform().SetLocalPosition(mainCamera->localPosition());
    transform().SetLocalRotation(mainCamera->localRotation());
}

}  // namespace tf
