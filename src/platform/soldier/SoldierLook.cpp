#include "platform/soldier/SoldierLook.h"

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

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
    // Gathered into a list kept for its storage: soldiers wake one at a time on the main thread.
    static std::vector<SoldierPaint*> paints;
    paints.clear();
    gameObject().CollectInChildren(paints, true);
    for (auto* paint : paints)
        if (auto* mesh = paint->GetComponent<engine::MeshRenderer>()) mesh->color = ColorOf(paint->role);
}

}  // namespace tf
