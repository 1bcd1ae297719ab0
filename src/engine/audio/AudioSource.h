#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <memory>

namespace engine {

class AudioSystem;

// Position in a clip, advanced lazily from a real-time clock at a given rate (the pitch).
struct PlaybackClock {
    double position = 0;  // seconds into the clip, not wrapped
    double stamp = 0;     // the real time at which position was taken

    void Restart(double now) {
        position = 0;
        stamp = now;
    }
    void Advance(double now, double rate) {
        position += (now - stamp) * rate;
        stamp = now;
    }
};

// Plays clips on an object: one Play voice (restarted by Play) and any number of overlapping
// one-shots. Sound runs in real time, as players expect: it goes on while the game's time scale
// is 0 (a paused game keeps its music), and isPlaying/time follow real time too. Only
// AudioSystem::SetPaused holds it. Settings (volume, mute, loop, pitch, position) apply to the
// playing voices live. Disabling the source or its object, or destroying it, stops its voices.
// With no AudioSystem in the world nothing is heard, but isPlaying and time behave the same.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;  // plays clip whenever the source becomes enabled
    float spatialBlend = 0;    // 0 = screen-level (2D), 1 = positional (follows its object)
    float pitch = 1;           // playback rate
    float minDistance = 1;     // full volume up to here, then fading with distance
    float maxDistance = 500;   // no further fading beyond here
    // The mixer group (0..AudioSystem::kGroups - 1) whose mute switch also silences this source.
    int group = 0;

    // Plays clip from its start, cutting off what this source's own Play was playing (not its
    // one-shots). Without a clip it only stops. A disabled source logs a warning and plays nothing.
    void Play();
    // Stops the Play voice and the one-shots of this source.
    void Stop();
    // Plays the clip at volume × volumeScale, overlapping whatever plays; a null clip plays nothing.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);

    // The Play voice (not one-shots): false once a non-looping clip has played to its end.
    bool isPlaying() const;
    // Seconds into the Play voice's clip (wrapping when looping); 0 when not playing.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;

    static constexpr auto fields =
        authored(field("clip", &AudioSource::clip), field("volume", &AudioSource::volume),
                 field("loop", &AudioSource::loop), field("mute", &AudioSource::mute),
                 field("playOnAwake", &AudioSource::playOnAwake), field("spatialBlend", &AudioSource::spatialBlend),
                 field("pitch", &AudioSource::pitch), field("minDistance", &AudioSource::minDistance),
                 field("maxDistance", &AudioSource::maxDistance), field("group", &AudioSource::group));

private:
    friend class AudioSystem;

    AudioSystem* system() const;
    double Now() const;
    // Clip seconds per real second: the pitch, or 0 while the sound is paused.
    double PlaybackRate() const;
    // Brings the Play voice's clock up to now, wrapping a looping clip.
    void CatchUp() const;

    std::shared_ptr<AudioClip> playing_;  // the Play voice's clip (clip may change meanwhile)
    mutable PlaybackClock clock_;
};

// On the camera: positional sound is heard from its object. The first enabled one found is used.
class AudioListener : public Component {};

}  // namespace engine
