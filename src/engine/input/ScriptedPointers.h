#pragma once

#include "engine/input/InputTypes.h"

namespace engine {

class World;

// Plays fingers for tests, tools and the bot through Input::InjectPointer, and steps the
// world between the events of a gesture as a real device would deliver them a frame apart.
class ScriptedPointers {
public:
    explicit ScriptedPointers(World& world, float frameTime = 1.0f / 60.0f) : world_(world), frameTime_(frameTime) {}

    void Down(int pointerId, Vector2 position);
    void Move(int pointerId, Vector2 position);
    void Up(int pointerId, Vector2 position);
    // Runs one frame.
    void Step();

    // Down, a frame, up at the same place, a frame.
    void Tap(Vector2 position, int pointerId = 0);
    // Down at from, one move per frame in equal steps to to, up there; a frame after each event.
    void Drag(Vector2 from, Vector2 to, int steps = 4, int pointerId = 0);

private:
    World& world_;
    float frameTime_;
};

}  // namespace engine
