/*
 * Feeds SDL window events one by one to a WindowLifecycle and checks which of them reach a
 * component in the world. The component appends a word for each focus or pause callback, so one
 * comparison covers both the order and the count.
 */
#include "app/WindowLifecycle.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tf::app {
namespace {

class Recorder final : public engine::Component {
public:
    std::vector<std::string> heard;
    void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
};

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST(WindowLifecycleTest, FocusAndMinimisingReachTheWorldAsApplicationFocusAndPause) {
    engine::Log::SetConsole(false);
    engine::World world;
    auto* recorder = world.CreateObject("recorder").AddComponent<Recorder>();
    WindowLifecycle lifecycle(world);
    // Eight events leave four words: the first RESTORED follows a minimise and is heard as a
    // resume, while MAXIMIZED, the second RESTORED and MOVED add nothing.
    for (Uint8 what :
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
          SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MAXIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MOVED})
        lifecycle.Handle(WindowEvent(what));
    // SDL_Event is a union, so its type has to be checked before window.event means anything.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    lifecycle.Handle(key);
    // A second minimise and the restore from maximised are no change of the application's state.
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

}  // namespace
}  // namespace tf::app
