#pragma once

#include "engine/core/Handle.h"
#include "platform/ads/DesktopAdScript.h"

#include <functional>

namespace tf::ads {

// The timing of the simulated networks, in game time.

// One simulated load: the script decides whether it succeeds and how long it takes; finish
// runs with the outcome at once or after that much game time, unless owner is gone by then.
void SimulateLoad(DesktopAdScript& script, AdFormat format, const engine::Trackable& owner,
                  std::function<void(bool succeeded)> finish);

// Runs the callback at the end of the frame once seconds of game time have passed (0: this
// frame), unless owner is gone by then: how the simulated networks report what a phone SDK
// reports later (a failed show, for instance).
void NotifyLater(const engine::Trackable& owner, std::function<void()> callback, double seconds = 0);

// Puts an ad up on the display with the script's close time; onClosed runs when it closes,
// unless owner is gone by then.
void ShowFullScreen(DesktopAdScript& script, const char* network, AdFormat format, const engine::Trackable& owner,
                    std::function<void()> onClosed);

}  // namespace tf::ads
