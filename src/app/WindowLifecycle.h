#pragma once

union SDL_Event;

namespace engine {
class World;
}

namespace tf::app {

// Hands the window's focus and minimising to the world as application focus and pause, as a
// phone reports its app leaving and coming back: focus follows the window's input focus;
// minimising pauses and restoring a minimised window resumes.
class WindowLifecycle {
public:
    explicit WindowLifecycle(engine::World& world) : world_(world) {}

    void Handle(const SDL_Event& event);

private:
    engine::World& world_;
    bool minimised_ = false;
};

}  // namespace tf::app
