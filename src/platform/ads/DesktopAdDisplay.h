#pragma once

#include "engine/core/World.h"
#include "platform/ads/DesktopAdScript.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tf::ads {

// A full-screen ad that a simulated network has up.
struct ShownAd {
    int id = 0;
    std::string network;
    AdFormat format = AdFormat::Interstitial;
    std::optional<double> closesAt;  // game time; none: stays until closed by hand
};

// The full-screen ads of the simulated networks, in front of the game: each closes at its
// time, checked at the end of every frame, or when the viewer closes it. What a renderer
// draws over the game while IsShowing().
class DesktopAdDisplay final : public engine::EngineSystem {
public:
    explicit DesktopAdDisplay(engine::World& world) : world_(world) {}

    // The world's display, added on first use.
    static DesktopAdDisplay& Of(engine::World& world);

    // Puts an ad up in front of the others; onClosed runs once, when it closes.
    int Open(std::string network, AdFormat format, std::optional<float> closeAfter, std::function<void()> onClosed);

    bool IsShowing() const { return !shown_.empty(); }
    std::size_t Count() const { return shown_.size(); }
    // The ad in front, or none.
    const ShownAd* Front() const { return shown_.empty() ? nullptr : &shown_.back().ad; }
    // The viewer closes the ad in front; false when none is up.
    bool CloseFront();

    void EndFrame() override;

private:
    struct Entry {
        ShownAd ad;
        std::function<void()> onClosed;
    };

    engine::World& world_;
    std::vector<Entry> shown_;
    int nextId_ = 1;
};

}  // namespace tf::ads
