/*
 * Keeps the list of sounding voices and drives the backend from it. AudioSource adds and removes
 * voices through StartVoice and StopVoices, and EndFrame walks the list once a frame to stop,
 * release or update each voice. The listener's pose is refreshed before that walk because
 * positions are computed against it. A Play voice is timed by its source's clock and a one-shot by
 * its own, so the end of a sound is judged from elapsed time and not from the backend.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

// backend_ is declared before recording_, so it already holds the moved pointer when the cast
// reads it. The cast gives null for any backend that does not record.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(std::move(backend)), recording_(dynamic_cast<RecordingAudioBackend*>(backend_.get())) {}

AudioSystem::~AudioSystem() = default;

std::unique_ptr<AudioSystem> AudioSystem::CreateForRun(bool headless, std::string_view device) {
    if (!headless) {
        if (auto real = OpenAlAudioBackend::TryOpen(device)) return std::make_unique<AudioSystem>(std::move(real));
        Log::Warningf("No sound output device could be opened{}; the game runs silent",
                      device.empty() ? std::string() : " (\"" + std::string(device) + "\")");
    }
    return std::make_unique<AudioSystem>(std::make_unique<RecordingAudioBackend>());
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == paused_) return;
    // Bring every clock up to now at the old rate before it changes.
    for (Voice& v : voices_) {
        if (const AudioSource* source = v.source.Get()) {
            if (v.kind == VoiceKind::Play)
                source->CatchUp();
            else
                v.clock.Advance(source->Now(), source->PlaybackRate());
        }
    }
    // PlaybackRate reads this flag, so it may change only after the loop. Set earlier, a voice
    // last advanced 0.1 s ago would lose that time on pausing, and on resuming it would skip ahead
    // by the time spent paused.
    paused_ = paused;
    backend_->SetPaused(paused);
}

void AudioSystem::SetGroupMuted(int group, bool muted) {
    if (group < 0 || group >= kGroups) {
        Log::Warningf("There is no sound group {}", group);
        return;
    }
    if (groupMuted_[static_cast<std::size_t>(group)] == muted) return;
    groupMuted_[static_cast<std::size_t>(group)] = muted;
    for (const Voice& v : voices_)
        if (const AudioSource* source = v.source.Get()) backend_->Update(v.id, SettingsFor(*source, v));
}

bool AudioSystem::groupMuted(int group) const {
    // A group out of range counts as not muted, so a source with such a number obeys only its own
    // mute.
    return group >= 0 && group < kGroups && groupMuted_[static_cast<std::size_t>(group)];
}

void AudioSystem::StartVoice(AudioSource& source, const std::shared_ptr<AudioClip>& clip, VoiceKind kind,
                             float volumeScale) {
    // SettingsFor needs the kind and volume scale, so the voice is filled in before the backend
    // has given it an id. It joins the list only if the backend could start it. The first position
    // uses the listener pose of the last EndFrame, or the origin before there was one.
    Voice v{source, &source.gameObject(), kNoVoice, clip, kind, volumeScale, {}};
    v.clock.Restart(source.Now());
    v.id = backend_->Start(clip, source.gameObject().name(), SettingsFor(source, v), kind, source.world().clock().time);
    if (v.id != kNoVoice) voices_.push_back(std::move(v));
}

void AudioSystem::StopVoices(const AudioSource& source, bool oneShotsToo) {
    const double time = source.world().clock().time;
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->source.Raw() == &source && (oneShotsToo || it->kind == VoiceKind::Play)) {
            backend_->Stop(it->id, time);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

VoiceSettings AudioSystem::SettingsFor(const AudioSource& source, const Voice& voice) const {
    VoiceSettings s;
    s.volume = source.volume * voice.volumeScale;
    s.muted = source.mute || groupMuted(source.group);
    // One-shots ignore the source's loop flag, so they come to an end even on a looping source.
    s.loop = voice.kind == VoiceKind::Play && source.loop;
    s.pitch = source.pitch;
    s.spatialBlend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
    if (s.spatialBlend > 0) {
        // Partly positional sound is pulled toward the listener by the blend.
        const Vector3 offset = source.transform().position() - listenerPose_.position;
        // The conjugate undoes the listener's rotation, turning the world offset into the
        // listener's axes. A source 10 units straight ahead with a blend of 0.5 is placed 5 units
        // ahead.
        s.position = s.spatialBlend * (glm::conjugate(listenerPose_.rotation) * offset);
    }
    s.minDistance = source.minDistance;
    s.maxDistance = source.maxDistance;
    return s;
}

bool AudioSystem::StillSounding(const AudioSource& source, Voice& voice) const {
    if (voice.kind == VoiceKind::Play) return source.isPlaying();
    // Only one-shots are advanced here, by the real time since the last call, which is why the
    // voice is not const. At a steady pitch of 2, a 3 s clip is over after 1.5 s.
    voice.clock.Advance(source.Now(), source.PlaybackRate());
    return voice.clock.position < voice.clip->length();
}

void AudioSystem::RefreshListener() {
    AudioListener* listener = listener_.Get();
    // The listener in use is kept while it stays enabled, even if another is enabled later; the
    // world is searched only when it is gone or disabled.
    if (!listener || !listener->isActiveAndEnabled()) {
        listener = World::Current().FindObjectOfType<AudioListener>();
        if (listener && !listener->isActiveAndEnabled()) listener = nullptr;
        listener_ = listener;
    }
    // Without a listener the default pose applies, so positional sound is heard from the world's
    // origin, unrotated.
    listenerPose_ =
        listener ? ListenerPose{listener->transform().position(), listener->transform().rotation()} : ListenerPose{};
}

void AudioSystem::EndFrame() {
    RefreshListener();
    const double time = World::Current().clock().time;
    for (auto it = voices_.begin(); it != voices_.end();) {
        const AudioSource* source = it->source.Get();
        if (!source) {
            // A voice whose source is gone is cut off at once, while one that ran out by the clock
            // is released, so that the device can finish what it still has to play.
            backend_->Stop(it->id, time);
            it = voices_.erase(it);
        } else if (!StillSounding(*source, *it)) {
            backend_->Release(it->id);
            it = voices_.erase(it);
        } else {
            backend_->Update(it->id, SettingsFor(*source, *it));
            ++it;
        }
    }
    backend_->EndFrame();
}

void AudioSystem::ObjectDestroyed(Object& object) {
    const double time = object.world().clock().time;
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->owner == &object) {
            backend_->Stop(it->id, time);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

void RegisterAudioComponents() {
    ComponentRegistry::Global().Register<AudioSource>("AudioSource");
    ComponentRegistry::Global().Register<AudioListener>("AudioListener");
}

}  // namespace engine
