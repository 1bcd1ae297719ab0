#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

#include <string>
#include <vector>

namespace engine {

// One key of a part's track: an offset from the part's rest pose at a time into the clip.
struct AnimationKey {
    float time = 0;
    Vector3 position{0, 0, 0};
    Vector3 rotation{0, 0, 0};  // Euler degrees

    static constexpr auto fields =
        authored(field("time", &AnimationKey::time), field("position", &AnimationKey::position),
                 field("rotation", &AnimationKey::rotation));
};

// A procedural swing added to a track: a sine of the given amplitudes that runs cycles times
// over the clip's length, starting phase (in cycles) into its period. Walk cycles and breathing
// are a swing each, without keys.
struct AnimationWave {
    Vector3 position{0, 0, 0};
    Vector3 rotation{0, 0, 0};  // Euler degrees
    float cycles = 1;
    float phase = 0;

    static constexpr auto fields =
        authored(field("position", &AnimationWave::position), field("rotation", &AnimationWave::rotation),
                 field("cycles", &AnimationWave::cycles), field("phase", &AnimationWave::phase));
};

// The motion of one part: keys blended linearly (held before the first and after the last),
// plus its waves.
struct AnimationTrack {
    Handle<Transform> part;
    std::vector<AnimationKey> keys;
    std::vector<AnimationWave> waves;

    static constexpr auto fields = authored(field("part", &AnimationTrack::part), field("keys", &AnimationTrack::keys),
                                            field("waves", &AnimationTrack::waves));
};

// A part's offset from its rest pose.
struct PoseOffset {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
};

// A named clip of length seconds: keyed, procedural, or both, on any number of parts. A looping
// clip starts again at its end; the others hold their last pose.
struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    static constexpr auto fields =
        authored(field("name", &AnimationClip::name), field("length", &AnimationClip::length),
                 field("loop", &AnimationClip::loop), field("tracks", &AnimationClip::tracks));

    // The clip's own time for time seconds of play: wrapped when it loops, held at the end otherwise.
    float ClipTime(float time) const;
    // The offset of one track at a clip time.
    static PoseOffset Sample(const AnimationTrack& track, float clipTime, float length);
};

}  // namespace engine
