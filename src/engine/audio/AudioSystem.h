#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class RecordingAudioBackend;

// The world's sound: keeps the voices of every AudioSource, refreshes their settings and
// positions each frame (EndFrame), ends them when their clip is over and stops them when their
// object goes away. Positional sound is heard from the first enabled AudioListener.
class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    // Headless: the recording backend. Otherwise OpenAL on the named device (empty: the
    // default), falling back to the recording backend with one log line when none opens.
    static std::unique_ptr<AudioSystem> CreateForRun(bool headless, std::string_view device = {});

    AudioBackend& backend() { return *backend_; }
    RecordingAudioBackend* recording() { return recording_; }  // null when the sound is real

    // Holds all sound (the application went to the background), or lets it go on.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // Mute switches over groups of sources (AudioSource::group): a source is silent while its
    // own mute or its group's is on, whenever and wherever it was made. Voices follow at once.
    static constexpr int kGroups = 4;
    void SetGroupMuted(int group, bool muted);
    bool groupMuted(int group) const;

    // Voices sounding now, one-shots included.
    std::size_t voiceCount() const { return voices_.size(); }

    void EndFrame() override;
    void ObjectDestroyed(Object& object) override;

private:
    friend class AudioSource;

    struct Voice {
        Handle<AudioSource> source;
        const Object* owner;
        VoiceId id;
        std::shared_ptr<AudioClip> clip;
        VoiceKind kind;
        float volumeScale;
        PlaybackClock clock;  // one-shots only; the Play voice's clock is its source's
    };
    struct ListenerPose {
        Vector3 position{0, 0, 0};
        Quaternion rotation = IdentityRotation();
    };

    void StartVoice(AudioSource& source, const std::shared_ptr<AudioClip>& clip, VoiceKind kind, float volumeScale);
    // Cuts off the source's Play voice, and its one-shots too when asked.
    void StopVoices(const AudioSource& source, bool oneShotsToo);
    VoiceSettings SettingsFor(const AudioSource& source, const Voice& voice) const;
    // False once the voice has played to its end.
    bool StillSounding(const AudioSource& source, Voice& voice) const;
    void RefreshListener();

    std::unique_ptr<AudioBackend> backend_;
    RecordingAudioBackend* recording_;
    std::vector<Voice> voices_;
    Handle<AudioListener> listener_;
    ListenerPose listenerPose_;
    bool paused_ = false;
    std::array<bool, kGroups> groupMuted_{};
};

// Makes AudioSource and AudioListener known to content files by those names.
void RegisterAudioComponents();

}  // namespace engine
