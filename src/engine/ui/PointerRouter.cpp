/*
 * Finds the UI element under a pointer and feeds it that pointer's events until release. Route
 * dispatches by phase: Down raycasts and records a Press, a move updates that Press and may hand
 * it to an ancestor that takes drags, and Release removes it before sending the up and perhaps a
 * click. Deliver passes each event to the target's enabled handlers. Handlers may change the list
 * of presses, so a Press is copied or looked up again rather than used across a delivery.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHierarchy.h"

namespace engine {

namespace {

// Starts with the object itself, so a hit on a button's label that has no handler of its own
// resolves to the button.
Object* HandlerObject(Object* from) {
    for (Object* o = from; o; o = o->parent())
        if (HasEnabledHandler(*o)) return o;
    return nullptr;
}

bool TakesDrag(const Object& o) {
    for (const auto& c : o.components())
        if (auto* h = dynamic_cast<const PointerHandler*>(c.get()); h && c->isActiveAndEnabled() && h->TakesDrag())
            return true;
    return false;
}

// The object above a pressed element that takes over the pointer's drag, if the element
// does not take drags itself.
Object* DragTakeover(Object* target) {
    if (!target || TakesDrag(*target)) return nullptr;
    for (Object* o = target->parent(); o; o = o->parent())
        if (TakesDrag(*o)) return o;
    return nullptr;
}

// Pixels a pointer moves before a drag is handed to a scroll view.
constexpr float kDragThreshold = 8;

}  // namespace

Graphic* RaycastTopmost(Vector2 screenPoint, const std::vector<Canvas*>& canvases) {
    std::vector<Graphic*> graphics;
    return RaycastTopmost(screenPoint, canvases, graphics);
}

Graphic* RaycastTopmost(Vector2 screenPoint, const std::vector<Canvas*>& canvases, std::vector<Graphic*>& graphics) {
    // Both loops run backwards so that the first hit is the topmost; this relies on
    // CollectGraphics listing graphics in drawing order.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        graphics.clear();
        CollectGraphics(**c, graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if ((*g)->raycastTarget && (*g)->rectTransform().ContainsScreenPoint(screenPoint)) {
                // A graphic masked out at this point does not block it: the search goes on to
                // whatever lies behind.
                const auto clip = RectMask::ClipOf((*g)->gameObject());
                if (!clip || clip->Contains(screenPoint)) return *g;
            }
    }
    return nullptr;
}

template <typename Fn>
void PointerRouter::Deliver(Object* target, Fn fn) {
    if (!target) return;
    // The kept list is out of the router while handlers run, so a delivery they cause gets its own.
    std::vector<PointerHandler*> handlers = std::move(handlers_);
    handlers.clear();
    CollectEnabledHandlers(*target, handlers);
    for (PointerHandler* h : handlers) fn(*h);
    handlers_ = std::move(handlers);
}

PointerRouter::Press* PointerRouter::Find(int pointerId) {
    for (Press& press : presses_)
        if (press.pointerId == pointerId) return &press;
    return nullptr;
}

const PointerRouter::Press* PointerRouter::Find(int pointerId) const {
    return const_cast<PointerRouter*>(this)->Find(pointerId);
}

Object* PointerRouter::PressTarget(int pointerId) const {
    const Press* press = Find(pointerId);
    return press ? press->target.Get() : nullptr;
}

void PointerRouter::Route(const PointerEvent& event, const std::vector<Canvas*>& canvases) {
    switch (event.phase) {
        case PointerPhase::Down: Down(event, canvases); break;
        case PointerPhase::Move: {
            Press* press = Find(event.pointerId);
            if (!press) return;
            const PointerEventData data{event.pointerId, event.position, event.position - press->lastPosition,
                                        press->pressPosition};
            // Updated only after data has taken its delta from the old position.
            press->lastPosition = event.position;
            Object* target = press->target.Get();
            // moved stays set, so a takeover is decided once per press, at the first event beyond
            // the threshold. From (100, 100) to (106, 106) is about 8.5 pixels and passes; a
            // distance of exactly 8 does not.
            if (!press->moved && glm::length(event.position - press->pressPosition) > kDragThreshold) {
                press->moved = true;
                if (Object* scroller = DragTakeover(target)) {
                    // The pressed element gets an up but no click, ending its press. The object
                    // taking over then gets a down that still carries the original pressPosition,
                    // followed by the drag below.
                    Deliver(target, [&](PointerHandler& h) { h.OnPointerUp(data); });
                    // Looked up again: the list may have changed under the handlers.
                    if (Press* still = Find(event.pointerId)) still->target = Handle<Object>(scroller);
                    target = scroller;
                    Deliver(scroller, [&](PointerHandler& h) { h.OnPointerDown(data); });
                }
            }
            Deliver(target, [&](PointerHandler& h) { h.OnDrag(data); });
            break;
        }
        case PointerPhase::Up: Release(event.pointerId, event.position, &canvases); break;
    }
}

void PointerRouter::Down(const PointerEvent& event, const std::vector<Canvas*>& canvases) {
    // A pointer that goes down again without having come up lets go of its old element first.
    if (Find(event.pointerId)) Release(event.pointerId, event.position, nullptr);
    Graphic* hit = RaycastTopmost(event.position, canvases, graphics_);
    if (!hit) return;
    Object* target = HandlerObject(&hit->gameObject());
    // Recorded even when target is null: the pointer then counts as pressing the UI although no
    // handler hears of it.
    presses_.push_back(Press{target, event.position, event.position, false, event.pointerId});
    const PointerEventData data{event.pointerId, event.position, {0, 0}, event.position};
    Deliver(target, [&](PointerHandler& h) { h.OnPointerDown(data); });
}

void PointerRouter::Release(int pointerId, Vector2 position, const std::vector<Canvas*>* clickCanvases) {
    Press* found = Find(pointerId);
    if (!found) return;
    // Copied and erased before any handler runs, so IsPressingUi is already false inside
    // OnPointerUp and changes to presses_ cannot disturb this release.
    const Press press = *found;
    presses_.erase(presses_.begin() + (found - presses_.data()));
    Object* target = press.target.Get();
    const PointerEventData data{pointerId, position, position - press.lastPosition, press.pressPosition};
    Deliver(target, [&](PointerHandler& h) { h.OnPointerUp(data); });
    // The forced release in Down passes no canvases, so it ends the old press without a click.
    if (!target || !clickCanvases) return;
    Graphic* hit = RaycastTopmost(position, *clickCanvases, graphics_);
    // Compares handler objects, not graphics: going down on a button's icon and up on its label
    // still clicks. After a takeover the target is the new object, so an up over the button first
    // pressed does not click that button.
    if (hit && HandlerObject(&hit->gameObject()) == target)
        Deliver(target, [&](PointerHandler& h) { h.OnPointerClick(data); });
}

}  // namespace engine
