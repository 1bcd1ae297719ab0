/*
 * Keeps two records of audio that is never played: a list of the voices sounding now and a log of
 * events. Start adds to both, Stop logs and then removes, Release removes without logging, and
 * Update changes a voice's settings without logging. Voices are found by id with a linear search,
 * and an id that is no longer in the list is ignored.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

std::vector<std::string> RecordingAudioBackend::Audible(std::string_view source) const {
    std::vector<std::string> out;
    for (const Voice& v : voices_)
        if (v.source == source && !v.settings.muted && v.settings.volume > 0) out.push_back(v.clip);
    return out;
}

// The pointer goes into the vector, so it holds only until the next Start, Stop or Release.
const RecordingAudioBackend::Voice* RecordingAudioBackend::Find(VoiceId id) const {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

std::vector<RecordingAudioBackend::Voice>::iterator RecordingAudioBackend::Locate(VoiceId id) {
    return std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

VoiceId RecordingAudioBackend::Start(const std::shared_ptr<const AudioClip>& clip, std::string_view source,
                                     const VoiceSettings& settings, VoiceKind kind, double time) {
    // Ids count up from 1, so the id of a removed voice doesn't come to mean a later one.
    const VoiceId id = nextId_++;
    voices_.push_back({id, kind, std::string(source), clip->name(), settings});
    Record({kind == VoiceKind::Play ? Event::Play : Event::OneShot, std::string(source), clip->name(), settings.volume,
            settings.muted, settings.loop, time});
    return id;
}

void RecordingAudioBackend::Update(VoiceId voice, const VoiceSettings& settings) {
    if (auto it = Locate(voice); it != voices_.end()) it->settings = settings;
}

void RecordingAudioBackend::Stop(VoiceId voice, double time) {
    auto it = Locate(voice);
    if (it == voices_.end()) return;
    // Recorded before the erase, which would invalidate the iterator that the strings are read
    // through.
    Record({Event::Stop, it->source, it->clip, it->settings.volume, it->settings.muted, it->settings.loop, time});
    voices_.erase(it);
}

void RecordingAudioBackend::Release(VoiceId voice) {
    if (auto it = Locate(voice); it != voices_.end()) voices_.erase(it);
}

void RecordingAudioBackend::Record(Event event) {
    // A long headless run drops its oldest half now and then instead of growing without end.
    if (events_.size() >= 2 * kKeptEvents)
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(kKeptEvents));
    events_.push_back(std::move(event));
}

}  // namespace engine
