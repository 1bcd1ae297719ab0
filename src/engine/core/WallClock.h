#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace engine {

// The local date and time of day that game code reads (calendars, daily rewards). It follows
// the system's clock until a run starts it at a chosen moment; from then on it runs on with the
// run's own time (the frames' unscaled time, so a headless run at fixed frames reads the same
// times on every machine) and can be moved by hand.
class WallClock {
public:
    using TimePoint = std::chrono::local_seconds;

    static TimePoint Now();

    // From now on Now() is `start` plus the unscaled time the current world has run since.
    static void StartAt(TimePoint start);
    // Moves the clock forward (or back, for a negative amount).
    static void Shift(std::chrono::seconds by);
    // Back to the system's clock, unshifted.
    static void UseSystemClock();

    // "YYYY-MM-DDTHH:MM:SS", a valid date and time of day; none otherwise.
    static std::optional<TimePoint> Parse(std::string_view text);
};

}  // namespace engine
