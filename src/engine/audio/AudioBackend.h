#pragma once

#include "engine/math/Types.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class AudioClip;

// One sounding instance of a clip: a source's Play voice or one of its one-shots.
using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

enum class VoiceKind { Play, OneShot };

// The live settings of a voice, refreshed every frame from its source.
struct VoiceSettings {
    float volume = 1;  // already scaled by a one-shot's volume scale
    bool muted = false;
    bool loop = false;
    float pitch = 1;
    float spatialBlend = 0;  // 0: screen-level (2D), 1: fully positional
    // Where the sound is heard from, relative to the listener in the engine's axes (+X right,
    // +Y up, +Z ahead), already blended by spatialBlend; zero for 2D sound.
    Vector3 position{0, 0, 0};
    float minDistance = 1;
    float maxDistance = 500;
};

// What actually makes (or records) the sound. The AudioSystem decides when voices start and
// end; a backend only renders them.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts the clip from its beginning. source is the name of the object that plays it and
    // time the world's game time, both for the record. kNoVoice when it cannot be played.
    virtual VoiceId Start(const std::shared_ptr<const AudioClip>& clip, std::string_view source,
                          const VoiceSettings& settings, VoiceKind kind, double time) = 0;
    virtual void Update(VoiceId voice, const VoiceSettings& settings) = 0;
    // Cuts the voice off.
    virtual void Stop(VoiceId voice, double time) = 0;
    // The voice has run its course: let what is left of it finish, then free it.
    virtual void Release(VoiceId voice) = 0;
    // Holds every voice where it is (the application is paused), or lets them go on.
    virtual void SetPaused(bool paused) = 0;
    // Once a frame, after the voices were updated.
    virtual void EndFrame() {}
};

}  // namespace engine
