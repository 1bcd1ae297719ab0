#pragma once

// The desktop window: an SDL window with an OpenGL 3.3 core context (OpenGL ES 3.0 where core
// is not to be had). Each frame PumpEvents hands every SDL event to the registered
// listeners and notes quit and resize requests. Headless runs never create one.

#include "engine/math/Types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
    std::string title = "Tidefront";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
    // Ask for OpenGL ES 3.0 first, as a phone has it (desktop runs try the ES path this way).
    bool preferGles = false;
};

class Window {
public:
    // None, with the reason in *error, when SDL or the GL context cannot start.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    using EventListener = std::function<void(const SDL_Event&)>;
    // Returns an id for RemoveEventListener.
    int AddEventListener(EventListener listener);
    void RemoveEventListener(int id);

    // Reads all pending SDL events, hands each to the listeners, and notes quit and resize.
    void PumpEvents();
    // The user closed the window (or the system asked the program to end).
    bool quitRequested() const { return quitRequested_; }
    // The drawable size changed since the previous PumpEvents.
    bool resized() const { return resized_; }

    // The size of the drawable area in pixels.
    Vector2 drawableSize() const;
    // Whether the context is OpenGL ES (shaders then take the ES version line).
    bool gles() const { return gles_; }

    void SwapBuffers();
    SDL_Window* sdlWindow() const { return window_; }

private:
    friend class WindowOpening;
    Window() = default;
    // The window and its GL context, current on the calling thread until LeaveHere.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
    // Makes the context current on the calling thread, which then draws, and sets the swap interval.
    void UseHere(bool vsync);
    void LeaveHere();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
    bool quitRequested_ = false;
    bool resized_ = false;
    int nextListenerId_ = 1;
    std::vector<std::pair<int, EventListener>> listeners_;
};

}  // namespace engine
