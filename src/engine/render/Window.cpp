#include "engine/render/Window.h"

#include "engine/core/Log.h"
#include "engine/render/GpuTextures.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace {
void SetContextAttributes(bool gles) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// Mesa unloads its driver when the display closes, and what the driver allocated for itself while
// it was loaded is lost for good (LeakSanitizer reports it from an unknown module, once per window).
// Once loaded, the driver stays for the rest of the process, and later windows reuse it.
void KeepGlDriverLoaded() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
            const std::string_view name = path.substr(path.rfind('/') + 1);
            if (name.ends_with("_dri.so") || name.starts_with("libgallium"))
                static_cast<std::vector<std::string>*>(out)->emplace_back(path);
            return 0;
        },
        &drivers);
    // Outside the walk: the loader's lock is held during it. The handles are never closed.
    for (const std::string& driver : drivers) dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

std::unique_ptr<Window> Fail(std::string* error, std::string reason) {
    Log::Error(reason);
    if (error) *error = std::move(reason);
    return nullptr;
}
}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    auto w = Open(options, error);
    if (w) w->UseHere(options.vsync);
    return w;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return Fail(error, std::string("The window couldn't be opened: ") + SDL_GetError());
    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    for (bool gles : {options.preferGles, !options.preferGles}) {
        SetContextAttributes(gles);
        w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      std::max(options.width, 1), std::max(options.height, 1), flags);
        if (!w->window_) continue;
        w->context_ = SDL_GL_CreateContext(w->window_);
        if (w->context_) {
            w->gles_ = gles;
            break;
        }
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
    }
    if (!w->context_) {
        std::string reason = std::string("No OpenGL 3.3 or OpenGL ES 3.0 context could be made: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Fail(error, std::move(reason));
    }
    KeepGlDriverLoaded();
    return w;
}

void Window::UseHere(bool vsync) {
    SDL_GL_MakeCurrent(window_, context_);
    if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0 && vsync) Log::Warningf("Vsync is not available: {}", SDL_GetError());
}

void Window::LeaveHere() { SDL_GL_MakeCurrent(window_, nullptr); }

Window::~Window() {
    // GPU objects that outlive the window went with its context.
    GpuTextures::EndContext();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::AddEventListener(EventListener listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void Window::RemoveEventListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Window::PumpEvents() {
    resized_ = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) quitRequested_ = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized_ = true;
        // A listener may remove itself or others: go over a copy.
        const auto listeners = listeners_;
        for (const auto& [id, listener] : listeners) listener(event);
    }
}

Vector2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
