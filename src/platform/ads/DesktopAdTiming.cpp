/*
 * Connects the ad script's decisions to the game-time clock and the ad display of the current
 * world. Work that is put off goes through WhileAlive, so a callback that captures its owner is
 * dropped once that owner is gone.
 */
#include "platform/ads/DesktopAdTiming.h"

#include "platform/ads/DesktopAdClock.h"
#include "platform/ads/DesktopAdDisplay.h"

namespace tf::ads {

namespace {
std::function<void()> WhileAlive(const engine::Trackable& owner, std::function<void()> callback) {
    // Captures the owner's life token instead of the owner, so the check does not touch an object
    // that may have been destroyed.
    return [life = owner.Life(), callback = std::move(callback)] {
        if (life->alive) callback();
    };
}
}  // namespace

void SimulateLoad(DesktopAdScript& script, AdFormat format, const engine::Trackable& owner,
                  std::function<void(bool succeeded)> finish) {
    // Both answers are taken now, so a script changed during the wait does not alter this load.
    const bool succeeds = script.LoadSucceeds(format);
    const float seconds = script.LoadSeconds(format);
    // finish runs inside this call here, so callers must set their loading state before they call
    // SimulateLoad.
    if (seconds <= 0) {
        finish(succeeds);
        return;
    }
    DesktopAdClock::Of(engine::World::Current())
        .After(seconds, WhileAlive(owner, [finish = std::move(finish), succeeds] { finish(succeeds); }));
}

void NotifyLater(const engine::Trackable& owner, std::function<void()> callback, double seconds) {
    DesktopAdClock::Of(engine::World::Current()).After(seconds, WhileAlive(owner, std::move(callback)));
}

void ShowFullScreen(DesktopAdScript& script, const char* network, AdFormat format, const engine::Trackable& owner,
                    std::function<void()> onClosed) {
    DesktopAdDisplay::Of(engine::World::Current())
        .Open(network, format, script.CloseAfter(format), WhileAlive(owner, std::move(onClosed)));
}

}  // namespace tf::ads
