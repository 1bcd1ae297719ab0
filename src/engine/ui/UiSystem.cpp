/*
 * Runs the UI's share of each frame. An input listener queues pointer events as they arrive, and
 * EndFrame takes the queue, lays out the canvases, lets the overlay pass claim presses, routes the
 * remaining events to canvas elements and draws. A pointer whose down the overlay claimed is kept
 * from the canvases until its up. The canvas list holds handles, so canvases that are gone or
 * inactive are filtered out at each use.
 */
#include "engine/ui/UiSystem.h"

#include "engine/input/Input.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiHierarchy.h"

#include <algorithm>

namespace engine {

UiSystem::UiSystem(World& world) : world_(world) {
    // The listener captures this, so the destructor has to remove it.
    listenerId_ = Input::AddPointerListener([this](const PointerEvent& e) { pending_.push_back(e); });
    // Picks up canvases that exist before the system does; Register ignores one it already has.
    for (Canvas* c : world.FindObjectsOfType<Canvas>(true)) Register(*c);
}

UiSystem::~UiSystem() { Input::RemovePointerListener(listenerId_); }

Vector2 UiSystem::screenSize() const { return Input::windowSize(); }

void UiSystem::Register(Canvas& canvas) {
    // Handles that no longer point to a canvas are dropped here, which keeps the list from growing
    // as canvases come and go.
    std::erase_if(canvases_, [](const Handle<Canvas>& c) { return !c; });
    if (std::none_of(canvases_.begin(), canvases_.end(), [&](const Handle<Canvas>& c) { return c.Get() == &canvas; }))
        canvases_.emplace_back(&canvas);
}

void UiSystem::CollectActiveCanvases(std::vector<Canvas*>& out) const {
    out.clear();
    for (const auto& c : canvases_)
        if (c && c->isActiveAndEnabled()) out.push_back(c.Get());
    // Stable by sorting order; an insertion sort, as stable_sort would take a heap buffer each
    // frame and there are only a few canvases.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j)
            std::swap(out[j], out[j - 1]);
}

std::vector<Canvas*> UiSystem::ActiveCanvases() const {
    std::vector<Canvas*> out;
    CollectActiveCanvases(out);
    return out;
}

Graphic* UiSystem::Raycast(Vector2 screenPoint) const { return RaycastTopmost(screenPoint, ActiveCanvases()); }

bool UiSystem::IsPointerOverUi(int pointerId) const {
    // Both are asked because the router is not given the events of a pointer that the overlay
    // holds.
    return OnOverlay(pointerId) || router_.IsPressingUi(pointerId);
}

bool UiSystem::OnOverlay(int pointerId) const {
    return std::find(overlayPointers_.begin(), overlayPointers_.end(), pointerId) != overlayPointers_.end();
}

void UiSystem::EndFrame() {
    // Frame buffers are members, so that a warm frame allocates nothing; events that arrive
    // while this frame's are handled wait in pending_ for the next.
    frameEvents_.swap(pending_);
    // After the swap pending_ holds the previous frame's events; clearing drops them but keeps the
    // storage.
    pending_.clear();
    const std::vector<PointerEvent>& events = frameEvents_;
    CollectActiveCanvases(frameCanvases_);
    // Laid out before any event is handled, so that hits are tested against this frame's
    // rectangles.
    for (Canvas* c : frameCanvases_) LayoutCanvas(*c);

    const std::vector<bool>& toOverlay = overlay_.Run(world_, events);
    for (std::size_t i = 0; i < events.size(); ++i) {
        const PointerEvent& e = events[i];
        if (e.phase == PointerPhase::Down) {
            // A new down starts afresh: an entry left by a press whose up never came would
            // otherwise keep this pointer from the canvases.
            std::erase(overlayPointers_, e.pointerId);
            if (toOverlay[i]) overlayPointers_.push_back(e.pointerId);
        }
        const bool overlay = OnOverlay(e.pointerId);
        // Handlers may change the canvases, so each event sees them as they are now.
        if (!overlay) {
            CollectActiveCanvases(routeCanvases_);
            router_.Route(e, routeCanvases_);
        }
        // Erased only after the routing choice, so the up itself still counts as the overlay's.
        // With down, move and up in one frame and the down claimed, none of the three reaches the
        // router.
        if (e.phase == PointerPhase::Up) std::erase(overlayPointers_, e.pointerId);
    }
    Draw();
}

void UiSystem::Draw() const {
    if (!Draw2D::active()) return;
    // Collected and laid out again, as handlers may have moved, enabled or disabled elements since
    // the first layout.
    CollectActiveCanvases(frameCanvases_);
    for (Canvas* c : frameCanvases_) {
        LayoutCanvas(*c);
        frameGraphics_.clear();
        CollectGraphics(*c, frameGraphics_);
        for (const Graphic* g : frameGraphics_) {
            const auto clip = RectMask::ClipOf(g->gameObject());
            if (!clip) {
                g->Draw();
                continue;
            }
            // The clip is pushed and popped around a single graphic, so it cannot carry over to
            // the next one.
            Draw2D::PushClip(*clip);
            g->Draw();
            Draw2D::PopClip();
        }
    }
    for (const OverlayDraw& d : overlay_.draws()) Draw2D::Quad(d.rect, d.color, d.texture);
}

}  // namespace engine
