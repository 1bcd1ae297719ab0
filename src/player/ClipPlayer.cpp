/*
 * Drives a transform from keyed clips, one at a time. Play and CrossFade turn a name into an index
 * for Begin, which resets the clock and applies the clip at time 0; Update then advances the time,
 * and Apply samples the keys, adds the rest pose, blends any fade and writes the transform.
 * current_ indexes clips, with -1 for idle, so clips must not shrink or be reordered during play.
 * Awake has to run first, since each pose builds on the rest pose it stores.
 */
#include "player/ClipPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"

#include <cmath>

namespace tf {

void ClipPlayer::Awake() {
    restPosition_ = transform().localPosition();
    restRotation_ = transform().localRotation();
}

int ClipPlayer::Find(std::string_view clipName) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clipName) return static_cast<int>(i);
    return -1;
}

bool ClipPlayer::IsPlaying(std::string_view clipName) const {
    return current_ >= 0 && clips[static_cast<std::size_t>(current_)].name == clipName;
}

float ClipPlayer::Length(std::string_view clipName) const {
    const int i = Find(clipName);
    return i < 0 ? 0.0f : clips[static_cast<std::size_t>(i)].length;
}

void ClipPlayer::SetSpeed(std::string_view clipName, float speed) {
    if (const int i = Find(clipName); i >= 0) clips[static_cast<std::size_t>(i)].speed = speed;
}

float ClipPlayer::Speed(std::string_view clipName) const {
    const int i = Find(clipName);
    return i < 0 ? 0.0f : clips[static_cast<std::size_t>(i)].speed;
}

void ClipPlayer::Begin(int index, float fade) {
    if (index < 0) {
        if (!warned_) {
            engine::Log::Warningf("\"{}\" has no such clip to play", gameObject().name());
            warned_ = true;
        }
        Stop();
        return;
    }
    current_ = index;
    time_ = 0;
    fade_ = fade;
    fadeElapsed_ = 0;
    // Taken before Apply overwrites the pose, since the fade starts from these values.
    fadeFromPosition_ = transform().localPosition();
    fadeFromRotation_ = transform().localRotation();
    Apply(clips[static_cast<std::size_t>(index)], 0);
}

void ClipPlayer::Play(std::string_view clipName) { Begin(Find(clipName), 0); }

void ClipPlayer::CrossFade(std::string_view clipName, float fadeLength) {
    const int i = Find(clipName);
    // Lets callers repeat this every frame without restarting the clip. The i >= 0 test matters
    // when idle: an unknown name and current_ are then both -1, and the call must still reach
    // Begin for its warning.
    if (i >= 0 && i == current_) return;
    Begin(i, fadeLength);
}

void ClipPlayer::Stop() {
    if (current_ < 0) return;
    current_ = -1;
    if (resetOnStop) {
        transform().SetLocalPosition(restPosition_);
        transform().SetLocalRotation(restRotation_);
    }
}

void ClipPlayer::Update() {
    if (current_ < 0) return;
    const PoseClip& clip = clips[static_cast<std::size_t>(current_)];
    const float dt = engine::Time::deltaTime();
    // Speed scales the clip but not the fade: at speed 2 a 0.1 second frame moves the clip by 0.2
    // and the fade by 0.1.
    time_ += dt * clip.speed;
    fadeElapsed_ += dt;
    // The running time is wrapped, so 5.5 in a 2 second clip samples 1.5. A length of zero would
    // make fmod return NaN, hence the test.
    if (clip.loop && clip.length > 0) {
        Apply(clip, std::fmod(time_, clip.length));
        return;
    }
    if (time_ >= clip.length) {
        Apply(clip, clip.length);
        // Ends without calling Stop, so the last pose stays even when resetOnStop is set.
        current_ = -1;
        return;
    }
    Apply(clip, time_);
}

void ClipPlayer::Sample(const PoseClip& clip, float time, engine::Vector3& position, engine::Vector3& rotation) {
    position = {0, 0, 0};
    rotation = {0, 0, 0};
    const auto& keys = clip.keys;
    if (keys.empty()) return;
    if (time <= keys.front().time) {
        position = keys.front().position;
        rotation = keys.front().rotation;
        return;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Finds the first key at or after time, so the keys must ascend. For keys at 0, 1 and 3,
        // time 2 falls in the span from 1 to 3 and gives f = 0.5.
        if (time > keys[i].time) continue;
        const float span = keys[i].time - keys[i - 1].time;
        const float f = span > 0 ? (time - keys[i - 1].time) / span : 1.0f;
        position = engine::Lerp(keys[i - 1].position, keys[i].position, f);
        rotation = engine::Lerp(keys[i - 1].rotation, keys[i].rotation, f);
        return;
    }
    position = keys.back().position;
    rotation = keys.back().rotation;
}

void ClipPlayer::Apply(const PoseClip& clip, float time) {
    engine::Vector3 offset, angles;
    Sample(clip, time, offset, angles);
    engine::Vector3 position = restPosition_ + offset;
    engine::Quaternion rotation = restRotation_ * engine::Euler(angles);
    if (fade_ > 0 && fadeElapsed_ < fade_) {
        const float w = fadeElapsed_ / fade_;
        position = engine::Lerp(fadeFromPosition_, position, w);
        rotation = engine::Slerp(fadeFromRotation_, rotation, w);
    }
    transform().SetLocalPosition(position);
    transform().SetLocalRotation(rotation);
}

}  // namespace tf
