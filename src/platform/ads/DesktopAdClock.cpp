/*
 * Holds delayed callbacks against the world's game clock and runs the due ones when the frame
 * ends.
 */
#include "platform/ads/DesktopAdClock.h"

#include <algorithm>
#include <memory>

namespace tf::ads {

DesktopAdClock& DesktopAdClock::Of(engine::World& world) {
    if (auto* clock = world.GetSystem<DesktopAdClock>()) return *clock;
    return world.AddSystem(std::make_unique<DesktopAdClock>(world));
}

// A negative delay counts as zero, which makes the callback due at the next EndFrame.
void DesktopAdClock::After(double seconds, std::function<void()> callback) {
    timers_.push_back({world_.clock().time + std::max(0.0, seconds), std::move(callback)});
}

void DesktopAdClock::EndFrame() {
    const double now = world_.clock().time;
    // Callbacks may schedule more; those wait for their own time.
    std::vector<Timer> due;
    // Due timers leave the list before a callback runs, because a callback that calls After grows
    // timers_.
    std::erase_if(timers_, [&](Timer& t) {
        if (t.at > now) return false;
        due.push_back(std::move(t));
        return true;
    });
    // Stable, so callbacks with equal times keep the order they were scheduled in.
    std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) { return a.at < b.at; });
    for (auto& t : due) t.callback();
}

}  // namespace tf::ads
