#pragma once

#include "engine/core/World.h"

#include <functional>
#include <vector>

namespace tf::ads {

// Game-time delays of the simulated advertising networks: a callback runs at the end of the
// first frame at which its time has come (so never inside the request that scheduled it).
class DesktopAdClock final : public engine::EngineSystem {
public:
    explicit DesktopAdClock(engine::World& world) : world_(world) {}

    // The world's clock, added on first use.
    static DesktopAdClock& Of(engine::World& world);

    void After(double seconds, std::function<void()> callback);

    void EndFrame() override;

private:
    struct Timer {
        double at;
        std::function<void()> callback;
    };

    engine::World& world_;
    std::vector<Timer> timers_;
};

}  // namespace tf::ads
