/*
 * Works out how many screen pixels a canvas unit covers and writes that to the canvas's Transform.
 * The screen size comes from the world's UiSystem, and the scale, the rect and the layout all
 * follow from it on each call, with nothing cached. The Transform holds the scale of the last
 * ApplyLayout, so that must run again after the screen or the reference changes.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace engine {

float CanvasScaleFactor(Vector2 screenSize, Vector2 referenceResolution, float matchWidthOrHeight) {
    if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms makes doubling and halving cancel out. A 1708 x 480 screen against 854 x
    // 480 at match 0.5 gives logs 1 and 0, so 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float CanvasExpandScaleFactor(Vector2 screenSize, Vector2 referenceResolution) {
    if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
}

void Canvas::Awake() {
    // The search starts at the parent, as it would otherwise find this canvas itself.
    if (const Object* parent = gameObject().parent(); parent && parent->GetComponentInParent<Canvas>())
        Log::Warningf("Canvas '{}' is inside another canvas; canvases are meant to be root objects", name());
    if (auto* ui = world().GetSystem<UiSystem>()) ui->Register(*this);
    ApplyLayout();
}

Vector2 Canvas::screenSize() const {
    const auto* ui = world().GetSystem<UiSystem>();
    // Without a UiSystem the reference stands in for the screen, which makes the scale 1.
    return ui ? ui->screenSize() : referenceResolution;
}

float Canvas::scaleFactor() const { return ScaleFactorFor(screenSize()); }

float Canvas::ScaleFactorFor(Vector2 screen) const {
    if (screenMatchMode == ScreenMatchMode::Expand) return CanvasExpandScaleFactor(screen, referenceResolution);
    return CanvasScaleFactor(screen, referenceResolution, matchWidthOrHeight);
}

Rect Canvas::rect() const {
    const Vector2 size = screenSize() / scaleFactor();
    return {0, 0, size.x, size.y};
}

void Canvas::ApplyLayout() const {
    const float s = scaleFactor();
    Transform& t = transform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(IdentityRotation());
    t.SetLocalScale({s, s, 1});
}

}  // namespace engine
