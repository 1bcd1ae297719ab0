#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace tf {

// One key of a pose clip: an offset from the rest pose at a time into the clip.
struct PoseKey {
    float time = 0;
    engine::Vector3 position{0, 0, 0};
    engine::Vector3 rotation{0, 0, 0};  // Euler degrees

    static constexpr auto fields =
        engine::authored(engine::field("time", &PoseKey::time), engine::field("position", &PoseKey::position),
                         engine::field("rotation", &PoseKey::rotation));
};

// A named clip: keys blended linearly, lasting length seconds at speed 1.
struct PoseClip {
    std::string name;
    float length = 1;
    bool loop = false;
    float speed = 1;
    std::vector<PoseKey> keys;

    static constexpr auto fields =
        engine::authored(engine::field("name", &PoseClip::name), engine::field("length", &PoseClip::length),
                         engine::field("loop", &PoseClip::loop), engine::field("speed", &PoseClip::speed),
                         engine::field("keys", &PoseClip::keys));
};

// Plays named pose clips on its object's transform: the weapon models' shot, draw, hide and
// reload motions and the run sway. While a clip plays it owns the local pose; stopping puts
// the rest pose back when resetOnStop is set and otherwise leaves the pose where it is.
class ClipPlayer final : public engine::Component {
public:
    std::vector<PoseClip> clips;
    bool resetOnStop = true;

    static constexpr auto fields = engine::authored(engine::field("clips", &ClipPlayer::clips),
                                                    engine::field("resetOnStop", &ClipPlayer::resetOnStop));

    // Keeps the local pose as the rest pose.
    void Awake() override;
    void Update() override;

    // Plays from the start, cutting off the current clip. An unknown name only stops.
    void Play(std::string_view clipName);
    // Blends from the current pose into the clip over fadeLength seconds; a clip that is
    // already playing goes on.
    void CrossFade(std::string_view clipName, float fadeLength = 0.3f);
    void Stop();

    bool IsPlaying() const { return current_ >= 0; }
    bool IsPlaying(std::string_view clipName) const;
    // Seconds at speed 1; 0 for a clip this player does not have.
    float Length(std::string_view clipName) const;
    bool Has(std::string_view clipName) const { return Find(clipName) >= 0; }
    // The playback rate of a clip, kept for its later plays too.
    void SetSpeed(std::string_view clipName, float speed);
    float Speed(std::string_view clipName) const;

private:
    int Find(std::string_view clipName) const;
    void Begin(int index, float fade);
    void Apply(const PoseClip& clip, float time);
    static void Sample(const PoseClip& clip, float time, engine::Vector3& position, engine::Vector3& rotation);

    engine::Vector3 restPosition_{0, 0, 0};
    engine::Quaternion restRotation_{1, 0, 0, 0};
    int current_ = -1;
    float time_ = 0;
    float fade_ = 0;
    float fadeElapsed_ = 0;
    engine::Vector3 fadeFromPosition_{0, 0, 0};
    engine::Quaternion fadeFromRotation_{1, 0, 0, 0};
    bool warned_ = false;
};

}  // namespace tf
