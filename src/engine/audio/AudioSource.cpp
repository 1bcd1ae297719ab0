/*
 * Keeps a source's own playback state, a pinned clip and a lazily advanced clock, and passes
 * starts and stops to the world's AudioSystem. The position is worked out from elapsed real time
 * and not asked of the backend, so isPlaying and time need no system. Queries catch the clock up
 * before they read it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioSystem* AudioSource::system() const { return world().GetSystem<AudioSystem>(); }

double AudioSource::Now() const { return world().clock().unscaledTime; }

double AudioSource::PlaybackRate() const {
    const AudioSystem* sys = system();
    // A negative pitch counts as 0, so the position never runs backwards; a non-looping clip then
    // stays where it is and does not end.
    return sys && sys->paused() ? 0.0 : std::max(0.0, static_cast<double>(pitch));
}

void AudioSource::CatchUp() const {
    if (!playing_) return;
    clock_.Advance(Now(), PlaybackRate());
    const double length = playing_->length();
    // A 2 s clip whose position has reached 5 s wraps to 1 s. The length test keeps an empty clip
    // out of fmod, which gives NaN for a zero divisor.
    if (loop && length > 0) clock_.position = std::fmod(clock_.position, length);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warningf("Can not play a disabled audio source on \"{}\"", name());
        return;
    }
    AudioSystem* sys = system();
    if (sys) sys->StopVoices(*this, false);
    playing_ = clip;
    clock_.Restart(Now());
    if (sys && playing_) sys->StartVoice(*this, playing_, VoiceKind::Play, 1);
}

void AudioSource::Stop() {
    if (AudioSystem* sys = system()) sys->StopVoices(*this, true);
    playing_.reset();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    if (!isActiveAndEnabled()) {
        Log::Warningf("Can not play a disabled audio source on \"{}\"", name());
        return;
    }
    if (AudioSystem* sys = system()) sys->StartVoice(*this, oneShot, VoiceKind::OneShot, volumeScale);
}

bool AudioSource::isPlaying() const {
    CatchUp();
    return playing_ && (loop || clock_.position < playing_->length());
}

float AudioSource::time() const { return isPlaying() ? static_cast<float>(clock_.position) : 0.0f; }

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
