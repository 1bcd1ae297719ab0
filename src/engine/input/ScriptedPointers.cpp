/*
 * Turns gestures into injected pointer events with world steps between them, so game code polls
 * each stage in a frame of its own. Down, Move and Up only inject; Step advances time.
 */
#include "engine/input/ScriptedPointers.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

void ScriptedPointers::Down(int pointerId, Vector2 position) {
    Input::InjectPointer(pointerId, PointerPhase::Down, position);
}
void ScriptedPointers::Move(int pointerId, Vector2 position) {
    Input::InjectPointer(pointerId, PointerPhase::Move, position);
}
void ScriptedPointers::Up(int pointerId, Vector2 position) {
    Input::InjectPointer(pointerId, PointerPhase::Up, position);
}
void ScriptedPointers::Step() { world_.Step(frameTime_); }

void ScriptedPointers::Tap(Vector2 position, int pointerId) {
    Down(pointerId, position);
    Step();
    Up(pointerId, position);
    Step();
}

void ScriptedPointers::Drag(Vector2 from, Vector2 to, int steps, int pointerId) {
    Down(pointerId, from);
    Step();
    // With 4 steps from x 0 to 100 the moves land on 25, 50, 75 and 100, so the lift adds no
    // motion. With 0 steps there is no move and the lift carries the whole distance.
    for (int i = 1; i <= steps; ++i) {
        Move(pointerId, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        Step();
    }
    Up(pointerId, to);
    Step();
}

}  // namespace engine
