#pragma once

// Where a drawn frame's time goes, pass by pass. While on, every mark waits for the GL to finish
// what was asked of it (a software rasteriser works behind the calls), so the frame is slower and
// the figures say only how it divides; off, a mark costs nothing.

#include <array>
#include <chrono>
#include <string>

namespace engine {

enum class RenderPass { Shadow, Collect, Terrain, Opaque, Sky, Transparent, Effects, Present, Overlay, Count };

class PassClock {
public:
    void Enable();
    bool enabled() const { return enabled_; }

    // Starts a frame's passes.
    void Begin();
    // The time since the last mark (or Begin) belongs to `pass`.
    void Mark(RenderPass pass);
    // A frame's passes are done.
    void End() {
        if (enabled_) ++frames_;
    }

    // "pass_ms shadow=<x> terrain=<x> ...": milliseconds each pass took in an average frame.
    std::string Line() const;

private:
    using clock = std::chrono::steady_clock;
    bool enabled_ = false;
    clock::time_point last_{};
    std::array<double, static_cast<std::size_t>(RenderPass::Count)> seconds_{};
    long frames_ = 0;
};

}  // namespace engine
