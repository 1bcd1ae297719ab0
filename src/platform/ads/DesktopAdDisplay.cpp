/*
 * Keeps the stack of simulated full-screen ads, with the newest at the back of the vector and in
 * front for the viewer. An ad leaves it through EndFrame, once its time has come, or through
 * CloseFront. Either way its callback runs after the entry is gone, so the callback can open
 * another ad.
 */
#include "platform/ads/DesktopAdDisplay.h"

#include <algorithm>
#include <memory>

namespace tf::ads {

DesktopAdDisplay& DesktopAdDisplay::Of(engine::World& world) {
    if (auto* display = world.GetSystem<DesktopAdDisplay>()) return *display;
    return world.AddSystem(std::make_unique<DesktopAdDisplay>(world));
}

int DesktopAdDisplay::Open(std::string network, AdFormat format, std::optional<float> closeAfter,
                           std::function<void()> onClosed) {
    Entry e;
    e.ad.id = nextId_++;
    e.ad.network = std::move(network);
    e.ad.format = format;
    // Stored as an absolute game time: an ad opened at 10.0 with closeAfter 1.0 closes at the end
    // of the first frame whose time is 11.0 or more. A negative delay counts as zero.
    if (closeAfter) e.ad.closesAt = world_.clock().time + std::max(0.0f, *closeAfter);
    e.onClosed = std::move(onClosed);
    shown_.push_back(std::move(e));
    return shown_.back().ad.id;
}

bool DesktopAdDisplay::CloseFront() {
    if (shown_.empty()) return false;
    // Moved out first, since the pop destroys the entry that holds it.
    auto closed = std::move(shown_.back().onClosed);
    shown_.pop_back();
    if (closed) closed();
    return true;
}

void DesktopAdDisplay::EndFrame() {
    const double now = world_.clock().time;
    // Close notifications may put new ads up; those keep their own times.
    std::vector<std::function<void()>> closed;
    std::erase_if(shown_, [&](Entry& e) {
        if (!e.ad.closesAt || *e.ad.closesAt > now) return false;
        closed.push_back(std::move(e.onClosed));
        return true;
    });
    for (auto& c : closed)
        if (c) c();
}

}  // namespace tf::ads
