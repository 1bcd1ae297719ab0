/*
 * Answers the simulated networks' questions about an ad: does it load, how long does that take,
 * when does it close and how does its video end. A steady script reads the answers from the
 * behaviour of the ad's format, while a flaky one draws a new answer on every call, so a caller
 * must keep a result it needs twice. One process-wide default script sits behind Default and
 * SetDefault.
 */
#include "platform/ads/DesktopAdScript.h"

#include "engine/core/Random.h"

namespace tf::ads {

namespace {
// Built on the first call, so it is ready even for code that runs during static initialisation.
DesktopAdScript& DefaultScript() {
    static DesktopAdScript script = DesktopAdScript::Ready();
    return script;
}
}  // namespace

// Load time stays at 0, so the failure is reported inside the request itself.
DesktopAdScript DesktopAdScript::None() {
    DesktopAdScript s;
    s.interstitial.loads = false;
    s.rewardedVideo.loads = false;
    return s;
}

DesktopAdScript DesktopAdScript::Ready() { return DesktopAdScript{}; }

DesktopAdScript DesktopAdScript::Flaky() {
    DesktopAdScript s;
    s.flaky = true;
    return s;
}

std::optional<DesktopAdScript> DesktopAdScript::FromSetting(std::string_view name) {
    if (name == "none") return None();
    if (name == "ready") return Ready();
    if (name == "flaky") return Flaky();
    return std::nullopt;
}

const DesktopAdScript& DesktopAdScript::Default() { return DefaultScript(); }

void DesktopAdScript::SetDefault(const DesktopAdScript& script) { DefaultScript() = script; }

const AdBehaviour& DesktopAdScript::For(AdFormat format) const {
    return format == AdFormat::Interstitial ? interstitial : rewardedVideo;
}

bool DesktopAdScript::LoadSucceeds(AdFormat format) {
    if (flaky) return engine::Random::Range(0, 2) == 1;
    return For(format).loads;
}

float DesktopAdScript::LoadSeconds(AdFormat format) {
    // One draw picks between completing at once and waiting; only the second case draws a length.
    if (flaky) return engine::Random::Range(0, 3) == 0 ? 0.0f : engine::Random::Range(0.2f, 3.0f);
    return For(format).loadSeconds;
}

std::optional<float> DesktopAdScript::CloseAfter(AdFormat format) {
    if (flaky) {
        // No value means the ad stays up until it is closed by hand.
        if (engine::Random::Range(0, 4) == 0) return std::nullopt;
        return engine::Random::Range(0.1f, 4.0f);
    }
    return For(format).closeAfter;
}

VideoEnd DesktopAdScript::HowVideoEnds(AdFormat format) {
    // The number is cast straight to the enum, so it depends on the order Completed 0, Skipped 1,
    // Failed 2.
    if (flaky) return static_cast<VideoEnd>(engine::Random::Range(0, 3));
    return For(format).videoEnd;
}

}  // namespace tf::ads
