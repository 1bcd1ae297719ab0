#pragma once

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/ui/OverlayPass.h"
#include "engine/ui/PointerRouter.h"

#include <vector>

namespace engine {

class Canvas;
class Graphic;

// The UI's part of the frame, after LateUpdate: lays out the canvases, runs the overlay
// pass, sends the frame's pointer events to the overlay's buttons or else to the canvas
// elements, then draws the canvases (back to front) and the overlay over them. The screen
// is the window as Input sees it, so pointers and layout share one pixel space. Headless,
// everything but the drawing happens.
class UiSystem final : public EngineSystem {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    Vector2 screenSize() const;
    // Canvases make themselves known when they awake.
    void Register(Canvas& canvas);
    // The canvases of active objects, back to front: by sortingOrder, then as they came.
    std::vector<Canvas*> ActiveCanvases() const;
    void CollectActiveCanvases(std::vector<Canvas*>& out) const;
    // The topmost raycast target under a screen point.
    Graphic* Raycast(Vector2 screenPoint) const;
    // Whether the pointer is held and went down on the UI (an element or an overlay button),
    // so that game input can leave it alone.
    bool IsPointerOverUi(int pointerId) const;
    // The element that took the pointer's down and holds it, or none (also when the down
    // landed on nothing or on an overlay button).
    Object* PressTarget(int pointerId) const { return router_.PressTarget(pointerId); }

    void EndFrame() override;
    const OverlayPass& overlay() const { return overlay_; }

private:
    void Draw() const;
    bool OnOverlay(int pointerId) const;

    World& world_;
    std::vector<Handle<Canvas>> canvases_;
    std::vector<PointerEvent> pending_;
    std::vector<PointerEvent> frameEvents_;
    int listenerId_ = 0;
    PointerRouter router_;
    OverlayPass overlay_;
    mutable std::vector<Canvas*> frameCanvases_;
    std::vector<Canvas*> routeCanvases_;
    mutable std::vector<Graphic*> frameGraphics_;
    // Pointers whose down an overlay button took: their moves and up stay away from the canvases.
    // A few fingers, in a list that keeps its storage as they come and go.
    std::vector<int> overlayPointers_;
};

}  // namespace engine
