#pragma once

#include "engine/render/Window.h"

#include <memory>
#include <string>
#include <thread>

namespace engine {

// Opens a window on a thread of its own, as loading the GL driver and talking to the display
// take a while, so that the caller can go on with other work meanwhile. Take waits for it and
// makes its GL context current on the caller's thread, which then owns the window as if it had
// made it (SDL's X11 video may be used from any thread, one at a time). Joined when it goes.
class WindowOpening {
public:
    explicit WindowOpening(WindowOptions options);
    ~WindowOpening();
    WindowOpening(const WindowOpening&) = delete;
    WindowOpening& operator=(const WindowOpening&) = delete;

    // The window, once; none, with the reason in *error, when it could not be opened.
    std::unique_ptr<Window> Take(std::string* error = nullptr);

private:
    WindowOptions options_;
    std::unique_ptr<Window> window_;
    std::string error_;
    std::thread thread_;
};

}  // namespace engine
