/*
 * Pins a settable static clock: strict parsing of date and time text into local time, and a time
 * that starts at a chosen moment, runs on with the world's frames and can be shifted by hand. The
 * second test hands the clock back to the system at its end.
 */
#include "engine/core/WallClock.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace engine;
using namespace std::chrono;

namespace {

TEST(WallClockTest, ReadsOnlyRealDatesAndTimesOfDay) {
    EXPECT_EQ(WallClock::Parse("2026-12-25T10:30:05"), local_days{2026y / December / 25} + 10h + 30min + 5s);
    EXPECT_EQ(WallClock::Parse("2024-02-29T23:59:59"), local_days{2024y / February / 29} + 23h + 59min + 59s);
    // Each string breaks one rule: 2026 is no leap year, there is no month 13, hour 24 or minute
    // 60, and the shape must match to the character.
    for (const char* bad : {"2026-02-29T10:00:00", "2026-13-01T10:00:00", "2026-12-25T24:00:00", "2026-12-25T10:60:00",
                            "2026-12-25 10:30:05", "2026-1-25T10:30:05", "2026-12-25T10:30", "2026-12-25T10:30:05Z",
                            "20x6-12-25T10:30:05", ""})
        EXPECT_FALSE(WallClock::Parse(bad)) << bad;
}

TEST(WallClockTest, RunsOnWithTheFramesFromItsStartAndMovesByHand) {
    World world;
    // A frame before the start must not count towards the clock.
    world.Step(0.5f);
    const auto start = local_days{2026y / December / 31} + 23h + 59min + 59s;
    WallClock::StartAt(start);
    EXPECT_EQ(WallClock::Now(), start);
    for (int i = 0; i < 3; ++i) world.Step(0.5f);
    EXPECT_EQ(WallClock::Now(), start + 1s);  // 1.5 s of frames: whole seconds only
    WallClock::Shift(-24h);
    EXPECT_EQ(WallClock::Now(), start + 1s - 24h);
    WallClock::UseSystemClock();
    // Back on the system's clock: local time lies within a time zone's offset of UTC.
    const auto offset = WallClock::Now().time_since_epoch() - floor<seconds>(system_clock::now()).time_since_epoch();
    EXPECT_LT(abs(offset), 15h);
}

}  // namespace
