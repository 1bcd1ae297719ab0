#pragma once

#include "engine/math/Types.h"

namespace engine {

// A pointer event as a UI element receives it. Positions are screen pixels, origin top-left.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0, 0};
    Vector2 delta{0, 0};          // since this pointer's previous event
    Vector2 pressPosition{0, 0};  // where it went down
};

// Implemented by components that take pointers. The UI sends a pointer down to the handlers
// of the nearest object, from the topmost raycast target under the pointer up through its
// parents, that has an enabled handler; that object then receives the pointer's drags and
// its up wherever they happen, and a click when the up lands on it again.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    virtual void OnDrag(const PointerEventData& /*event*/) {}
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    virtual void OnPointerClick(const PointerEventData& /*event*/) {}
    // A handler that takes drags (a scroll view) takes over a pointer that went down on an
    // element below it once the pointer starts to move, unless that element takes drags itself.
    virtual bool TakesDrag() const { return false; }
};

}  // namespace engine
