#pragma once

#include <cstdint>

namespace engine::detail {

// What Input asks of the real devices; SDL's side does it once a window is up, and nothing
// happens without one (headless runs and tests).

// Hides the cursor and reports only relative motion (true), or gives the cursor back.
void SetSystemMouseCapture(bool captured);
// Shakes the active game controller's motors (0..1 each) for the given time, where it has them.
void RumbleActiveGamepad(float low, float high, std::uint32_t milliseconds);

}  // namespace engine::detail
