/*
 * Turns SDL window events into focus and pause calls on the world, with minimised_ remembering
 * which pause is still open.
 */
#include "app/WindowLifecycle.h"

#include "engine/core/World.h"

#include <SDL.h>

namespace tf::app {

void WindowLifecycle::Handle(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: world_.SendApplicationFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: world_.SendApplicationFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // A repeated minimise must not pause twice: minimise, minimise, restore sends one true
            // and then one false.
            if (minimised_) break;
            minimised_ = true;
            world_.SendApplicationPause(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            // Restoring from maximised is no return to the application.
            if (!minimised_) break;
            minimised_ = false;
            world_.SendApplicationPause(false);
            break;
        default: break;
    }
}

}  // namespace tf::app
