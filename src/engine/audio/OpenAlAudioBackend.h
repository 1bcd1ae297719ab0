#pragma once

#include "engine/audio/AudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Real sound through OpenAL Soft: one OpenAL source per voice, one buffer per clip. Positions
// arrive relative to the listener, so the OpenAL listener stays at the origin; OpenAL's axes are
// right-handed, so Z is flipped on the way in.
class OpenAlAudioBackend final : public AudioBackend {
public:
    // Opens the named output device (empty: the default one); null when none opens.
    static std::unique_ptr<OpenAlAudioBackend> TryOpen(std::string_view device = {});
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    const std::string& deviceName() const { return deviceName_; }
    // How many voices the device is playing right now.
    int playingVoices() const;

    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, std::string_view source, const VoiceSettings& settings,
                  VoiceKind kind, double time) override;
    void Update(VoiceId voice, const VoiceSettings& settings) override;
    void Stop(VoiceId voice, double time) override;
    void Release(VoiceId voice) override;
    void SetPaused(bool paused) override;
    void EndFrame() override;

private:
    OpenAlAudioBackend(ALCdevice* device, ALCcontext* context);
    void MakeCurrent() const;
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void Delete(ALuint source);

    ALCdevice* device_;
    ALCcontext* context_;
    std::string deviceName_;
    std::unordered_map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, ALuint>> buffers_;
    std::vector<ALuint> live_;      // every source of a voice, playing or finishing
    std::vector<ALuint> draining_;  // released: deleted once they fall silent
    bool paused_ = false;
    bool warnedOutOfVoices_ = false;
};

}  // namespace engine
