/*
 * Turns a play time into a pose offset: ClipTime maps it into the clip, then Sample blends the two
 * keys around it and adds the waves on top.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float AnimationClip::ClipTime(float time) const {
    if (length <= 0) return 0;
    if (!loop) return std::clamp(time, 0.0f, length);
    // fmod keeps the sign of time, so a negative remainder is lifted by one length: with length 1,
    // 2.5 gives 0.5 and -0.25 gives 0.75.
    const float t = std::fmod(time, length);
    return t < 0 ? t + length : t;
}

PoseOffset AnimationClip::Sample(const AnimationTrack& track, float clipTime, float length) {
    PoseOffset out;
    const auto& keys = track.keys;
    if (!keys.empty()) {
        // Keys are few per track; a linear walk finds the segment.
        std::size_t next = 0;
        while (next < keys.size() && keys[next].time <= clipTime) ++next;
        if (next == 0 || next == keys.size()) {
            const AnimationKey& k = keys[next == 0 ? 0 : keys.size() - 1];
            out.position = k.position;
            out.rotation = Euler(k.rotation);
        } else {
            const AnimationKey& a = keys[next - 1];
            const AnimationKey& b = keys[next];
            const float span = b.time - a.time;
            const float t = span > 0 ? (clipTime - a.time) / span : 1;
            out.position = Lerp(a.position, b.position, t);
            out.rotation = Slerp(Euler(a.rotation), Euler(b.rotation), t);
        }
    }
    const float progress = length > 0 ? clipTime / length : 0;
    for (const AnimationWave& w : track.waves) {
        // With cycles 2 and phase 0.25 the clip starts at sin(pi / 2) = 1. A looping clip joins
        // without a jump only when cycles is a whole number.
        const float s = std::sin(2 * std::numbers::pi_v<float> * (w.cycles * progress + w.phase));
        out.position = out.position + w.position * s;
        out.rotation = out.rotation * Euler(w.rotation * s);
    }
    return out;
}

}  // namespace engine
