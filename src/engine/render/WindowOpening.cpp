#include "engine/render/WindowOpening.h"

#include <SDL.h>

namespace engine {

WindowOpening::WindowOpening(WindowOptions options) : options_(std::move(options)) {
    thread_ = std::thread([this] {
        window_ = Window::Open(options_, &error_);
        // A context is current on one thread at a time: the one that takes the window makes it its own.
        if (window_) window_->LeaveHere();
        // SDL keeps per-thread state (its error text) for threads it did not start until they free it.
        SDL_TLSCleanup();
    });
}

WindowOpening::~WindowOpening() {
    if (thread_.joinable()) thread_.join();
}

std::unique_ptr<Window> WindowOpening::Take(std::string* error) {
    if (thread_.joinable()) thread_.join();
    if (window_) window_->UseHere(options_.vsync);
    if (!window_ && error) *error = error_;
    return std::move(window_);
}

}  // namespace engine
