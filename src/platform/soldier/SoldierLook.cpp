#include "platform/soldier/SoldierLook.h"

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

namespace tf {

const engine::Color& SoldierLook::ColorOf(SoldierPaintRole role) const {
    switch (role) {
        case SoldierPaintRole::Team: return teamColor;
        case SoldierPaintRole::Skin: return skinColor;
        case SoldierPaintRole::Gear: return gearColor;
        case SoldierPaintRole::Kit: return kitColor;
        case SoldierPaintRole::Uniform: break;
    }
    return uniformColor;
}

void SoldierLook::Awake() {
    for (auto* paint : gameObject().GetComponentsInChildren<SoldierPaint>(true))
        if (auto* mesh = paint->GetComponent<engine::MeshRenderer>()) mesh->color = ColorOf(paint->role);
}

}  // namespace tf
