#include "platform/minimap/MinimapMarker.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace tf {

void MinimapMarker::Reveal() { revealedAt_ = engine::Time::timeAsDouble(); }

void MinimapMarker::OnDie() {
    dead_ = true;
    SetEnabled(false);
}

void MinimapMarker::OnEnable() {
    // A dead marker stays off the map even when its object is switched on again.
    if (dead_) return;
    Listed<MinimapMarker>::OnEnable();
}

float MinimapMarker::Visibility(double now) const {
    if (dead_) return 0;
    float shown = 1;
    if (hiddenUntilSeen) {
        const double left = revealTime - (now - revealedAt_);
        if (left <= 0) return 0;
        shown = static_cast<float>(std::min(left, 1.0));
    }
    if (blinkRate > 0 && std::fmod(now * blinkRate, 1.0) >= 0.5) shown *= 0.25f;
    return shown;
}

}  // namespace tf
