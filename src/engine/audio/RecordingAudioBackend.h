#pragma once

#include "engine/audio/AudioBackend.h"

#include <string>
#include <vector>

namespace engine {

// The headless backend: plays nothing, records what was played and keeps the voices that
// would be sounding now, for tests and headless runs. A Stop event is a voice cut off before
// its end (Stop, a Play restarting, a source disabled or destroyed); a voice that plays to its
// end leaves no event.
class RecordingAudioBackend final : public AudioBackend {
public:
    struct Event {
        enum Kind { Play, OneShot, Stop } kind;
        std::string source;  // object name
        std::string clip;
        float volume;
        bool muted;
        bool loop;
        double time;  // game time
    };
    struct Voice {
        VoiceId id;
        VoiceKind kind;
        std::string source;
        std::string clip;
        VoiceSettings settings;
    };

    // The most recent events, oldest first (a long run keeps at least kKeptEvents).
    const std::vector<Event>& events() const { return events_; }
    void Clear() { events_.clear(); }
    static constexpr std::size_t kKeptEvents = 50000;

    // Voices sounding now (muted ones included), in start order.
    const std::vector<Voice>& voices() const { return voices_; }
    // Clips that can be heard from the object now: its voices that are neither muted nor silent.
    std::vector<std::string> Audible(std::string_view source) const;
    const Voice* Find(VoiceId id) const;
    bool paused() const { return paused_; }

    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, std::string_view source, const VoiceSettings& settings,
                  VoiceKind kind, double time) override;
    void Update(VoiceId voice, const VoiceSettings& settings) override;
    void Stop(VoiceId voice, double time) override;
    void Release(VoiceId voice) override;
    void SetPaused(bool paused) override { paused_ = paused; }

private:
    void Record(Event event);
    std::vector<Voice>::iterator Locate(VoiceId id);

    std::vector<Event> events_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    bool paused_ = false;
};

}  // namespace engine
