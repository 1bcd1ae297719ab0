/*
 * Tells the local date and time, either from the system's clock or from a set start that moves on
 * with the current world's unscaled time. StartAt, Shift and UseSystemClock change one shared
 * setting, which Now reads on each call; Parse makes a time point that StartAt can take.
 */
#include "engine/core/WallClock.h"

#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>

namespace engine {
namespace {

struct Setting {
    std::optional<WallClock::TimePoint> start;  // none: the system's clock
    double startRunTime = 0;                    // the world's unscaled time at the start
    std::chrono::seconds shift{0};
};

Setting& Current() {
    static Setting setting;
    return setting;
}

double RunTime() { return World::HasCurrent() ? World::Current().clock().unscaledTime : 0.0; }

WallClock::TimePoint SystemLocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    using namespace std::chrono;
    // std::tm counts years from 1900 and months from 0: March 2024 arrives as 124 and 2.
    const year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                              day{static_cast<unsigned>(local.tm_mday)}};
    return local_days{date} + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

// A run of exactly `width` decimal digits at `at`.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t width) {
    int value = 0;
    // The characters are read without a bounds check, so at + width must lie within text; Parse
    // tests the length first.
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

WallClock::TimePoint WallClock::Now() {
    const Setting& s = Current();
    if (!s.start) return SystemLocalNow() + s.shift;
    // Another world may be current since StartAt, with less run time than was stored; the clock
    // then stands at its start instead of going back before it.
    const double elapsed = std::max(0.0, RunTime() - s.startRunTime);
    return *s.start + s.shift + std::chrono::seconds(static_cast<long long>(std::floor(elapsed)));
}

void WallClock::StartAt(TimePoint start) {
    Setting& s = Current();
    s.start = start;
    s.startRunTime = RunTime();
    s.shift = std::chrono::seconds{0};
}

// Shifts add up, 60 and then -10 making 50, and hold in both modes until StartAt or UseSystemClock
// clears them.
void WallClock::Shift(std::chrono::seconds by) { Current().shift += by; }

void WallClock::UseSystemClock() { Current() = Setting{}; }

std::optional<WallClock::TimePoint> WallClock::Parse(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SS
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    const auto h = Digits(text, 11, 2), mi = Digits(text, 14, 2), sec = Digits(text, 17, 2);
    if (!y || !mo || !d || !h || !mi || !sec || *h > 23 || *mi > 59 || *sec > 59) return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    // Turns down dates that don't exist, such as month 13 or 30 February, which the digit checks
    // let through.
    if (!date.ok()) return std::nullopt;
    return local_days{date} + hours{*h} + minutes{*mi} + seconds{*sec};
}

}  // namespace engine
