#pragma once

#include "engine/core/Handle.h"
#include "engine/input/InputTypes.h"

#include <vector>

namespace engine {

class Canvas;
class Graphic;
class Object;
class PointerHandler;

// The topmost raycast target under a screen point: canvases are given back to front and
// the last graphic drawn that contains the point wins.
Graphic* RaycastTopmost(Vector2 screenPoint, const std::vector<Canvas*>& canvases);
// The same, collecting the graphics in a list the caller keeps.
Graphic* RaycastTopmost(Vector2 screenPoint, const std::vector<Canvas*>& canvases, std::vector<Graphic*>& graphics);

// Sends pointer events to UI elements, each pointer on its own: a down goes to the element
// under it (see PointerHandler), which keeps that pointer's drags and up.
class PointerRouter {
public:
    void Route(const PointerEvent& event, const std::vector<Canvas*>& canvases);
    // Whether the pointer is down and went down on a raycast target.
    bool IsPressingUi(int pointerId) const { return Find(pointerId) != nullptr; }
    // The object that took the pointer's down, or none.
    Object* PressTarget(int pointerId) const;

private:
    struct Press {
        Handle<Object> target;  // empty when the down landed on a graphic that takes no pointers
        Vector2 pressPosition;
        Vector2 lastPosition;
        bool moved = false;  // beyond the drag threshold since the down
        int pointerId = 0;
    };

    // The press of a pointer that is down, or none.
    Press* Find(int pointerId);
    const Press* Find(int pointerId) const;
    void Down(const PointerEvent& event, const std::vector<Canvas*>& canvases);
    void Release(int pointerId, Vector2 position, const std::vector<Canvas*>* clickCanvases);
    template <typename Fn>
    void Deliver(Object* target, Fn fn);

    // The pointers that are down: a few fingers, in a list that keeps its storage as fingers
    // come and go. Kept between events, like the lists below, so that routing a pointer
    // allocates nothing once they have grown.
    std::vector<Press> presses_;
    std::vector<Graphic*> graphics_;
    std::vector<PointerHandler*> handlers_;
};

}  // namespace engine
