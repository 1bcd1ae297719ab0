/*
 * Passes the field of view to the scope camera and switches camera, crosshair and lens together,
 * each part being optional.
 */
#include "player/RifleScope.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace tf {

void RifleScope::SetRifleScopeFOV(float fov) {
    if (scopeCamera) scopeCamera->fieldOfView = fov;
}

void RifleScope::SetScopeCamera(bool b) {
    // A weapon calls this every frame, so objects already in the wanted state are left alone.
    if (scopeCamera && scopeCamera->gameObject().activeSelf() != b) scopeCamera->gameObject().SetActive(b);
    if (crosshair && crosshair->activeSelf() != b) crosshair->SetActive(b);
    if (scopeLens && scopeLens->activeSelf() != b) scopeLens->SetActive(b);
}

}  // namespace tf
