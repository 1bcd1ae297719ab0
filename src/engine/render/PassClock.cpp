/*
 * Splits a frame's time over its passes: Begin sets the starting time, each Mark adds the time
 * since then to one pass and moves it on, and Line averages the sums over the frames that End
 * counted.
 */
#include "engine/render/PassClock.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

namespace engine {

namespace {
// In the order of RenderPass, whose values index seconds_ too.
constexpr std::array<const char*, static_cast<std::size_t>(RenderPass::Count)> kNames{
    "shadow", "collect", "terrain", "opaque", "sky", "transparent", "effects", "present", "overlay"};
}  // namespace

void PassClock::Enable() {
    enabled_ = true;
    seconds_.fill(0);
    frames_ = 0;
}

void PassClock::Begin() {
    if (!enabled_) return;
    glFinish();
    last_ = clock::now();
}

void PassClock::Mark(RenderPass pass) {
    if (!enabled_) return;
    glFinish();
    const auto now = clock::now();
    seconds_[static_cast<std::size_t>(pass)] += std::chrono::duration<double>(now - last_).count();
    last_ = now;
}

std::string PassClock::Line() const {
    std::string line = "pass_ms";
    // Before the first End the sums are divided by 1, not 0.
    const double frames = frames_ > 0 ? static_cast<double>(frames_) : 1.0;
    for (std::size_t i = 0; i < kNames.size(); ++i)
        line += fmt::format(" {}={:.2f}", kNames[i], seconds_[i] * 1e3 / frames);
    return line;
}

}  // namespace engine
