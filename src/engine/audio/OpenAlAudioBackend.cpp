/*
 * Renders voices through OpenAL, using the OpenAL source name itself as the voice id. Start puts a
 * source into live_, where it stays until Delete. Release also lists it in draining_, and EndFrame
 * deletes the listed sources that have stopped. OpenAL calls act on the current context, so the
 * public methods select this one before they touch a source. A clip's samples are uploaded on
 * first use, and the buffer is kept until the destructor.
 */
#include "engine/audio/OpenAlAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kMinPitch = 1.0f / 1024;  // OpenAL refuses a pitch of 0 or less

ALint StateOf(ALuint source) {
    // A failed query leaves the variable untouched, so a source that cannot be asked counts as
    // stopped.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::TryOpen(std::string_view device) {
    const std::string name(device);
    ALCdevice* d = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!d) return nullptr;
    ALCcontext* c = alcCreateContext(d, nullptr);
    if (!c || !alcMakeContextCurrent(c)) {
        // The context goes before its device, since a device cannot be closed while it still has a
        // context.
        if (c) alcDestroyContext(c);
        alcCloseDevice(d);
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(d, c));
}

OpenAlAudioBackend::OpenAlAudioBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    if (const ALCchar* n = alcGetString(device_, ALC_DEVICE_SPECIFIER)) deviceName_ = n;
    // Gain is the reference distance divided by the clamped distance at a rolloff of 1. With
    // distances of 1 and 500, a sound 4 units away plays at 1/4, and beyond 500 it stays at 1/500.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alListener3f(AL_POSITION, 0, 0, 0);
    const ALfloat orientation[] = {0, 0, -1, 0, 1, 0};  // ahead is the engine's +Z, flipped
    alListenerfv(AL_ORIENTATION, orientation);
    Log::Infof("Sound output: {}", deviceName_);
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    MakeCurrent();
    while (!live_.empty()) Delete(live_.back());
    // The sources must be gone by now, because OpenAL refuses to delete a buffer that is still
    // attached to one.
    for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.second);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenAlAudioBackend::MakeCurrent() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

int OpenAlAudioBackend::playingVoices() const {
    MakeCurrent();
    return static_cast<int>(
        std::count_if(live_.begin(), live_.end(), [](ALuint s) { return StateOf(s) == AL_PLAYING; }));
}

ALuint OpenAlAudioBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.second;
    // Reading the error also clears it, so an earlier failure is not blamed on this upload.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto& pcm = clip->samples();
    alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(pcm[0])), clip->sampleRate());
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        Log::Errorf("Sound clip \"{}\" cannot be loaded into OpenAL: {}", clip->name(), alGetString(error));
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // The clip is kept with its buffer so that the key cannot be reused by another clip.
    buffers_.emplace(clip.get(), std::pair{clip, buffer});
    return buffer;
}

VoiceId OpenAlAudioBackend::Start(const std::shared_ptr<const AudioClip>& clip, std::string_view /*source*/,
                                  const VoiceSettings& settings, VoiceKind /*kind*/, double /*time*/) {
    MakeCurrent();
    const ALuint buffer = BufferFor(clip);
    if (!buffer) return kNoVoice;
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        if (!warnedOutOfVoices_) Log::Warning("OpenAL has no free sources left; some sounds are skipped");
        warnedOutOfVoices_ = true;
        return kNoVoice;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    live_.push_back(source);
    // Settings go in before playback begins, so that the first samples already have the right
    // gain, pitch and position.
    Update(source, settings);
    // A voice started during a pause stays in AL_INITIAL until SetPaused(false) plays it.
    if (!paused_) alSourcePlay(source);
    return source;
}

void OpenAlAudioBackend::Update(VoiceId voice, const VoiceSettings& s) {
    MakeCurrent();
    const auto source = static_cast<ALuint>(voice);
    // Muting only zeroes the gain. The voice keeps running, so it comes back at the place it would
    // have reached anyway.
    alSourcef(source, AL_GAIN, s.muted ? 0.0f : std::max(0.0f, s.volume));
    alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_PITCH, std::max(s.pitch, kMinPitch));
    alSource3f(source, AL_POSITION, s.position.x, s.position.y, -s.position.z);
    // A minDistance of 0 becomes 0.01, and a maxDistance below the reference is raised to it, so
    // the clamping range is never inverted.
    const float reference = std::max(s.minDistance, 0.01f);
    alSourcef(source, AL_REFERENCE_DISTANCE, reference);
    alSourcef(source, AL_MAX_DISTANCE, std::max(s.maxDistance, reference));
    // A rolloff of 0 switches off fading with distance for 2D sound.
    alSourcef(source, AL_ROLLOFF_FACTOR, s.spatialBlend > 0 ? 1.0f : 0.0f);
}

void OpenAlAudioBackend::Stop(VoiceId voice, double /*time*/) {
    MakeCurrent();
    Delete(static_cast<ALuint>(voice));
}

void OpenAlAudioBackend::Release(VoiceId voice) {
    MakeCurrent();
    const auto source = static_cast<ALuint>(voice);
    // A voice can be released without a last Update, so looping from an earlier frame may still be
    // on. Left on, the source would never reach AL_STOPPED and EndFrame would never delete it.
    alSourcei(source, AL_LOOPING, AL_FALSE);
    draining_.push_back(source);
}

void OpenAlAudioBackend::SetPaused(bool paused) {
    MakeCurrent();
    paused_ = paused;
    for (ALuint s : live_) {
        const ALint state = StateOf(s);
        if (paused && state == AL_PLAYING) alSourcePause(s);
        // AL_INITIAL covers voices started during the pause. Stopped sources are left alone, as
        // playing them would start them again from the beginning.
        if (!paused && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(s);
    }
}

void OpenAlAudioBackend::EndFrame() {
    if (draining_.empty()) return;
    MakeCurrent();
    // Delete erases the entry from draining_, so the walk runs from the back: later entries shift
    // down, but those still to be visited keep their index.
    for (std::size_t i = draining_.size(); i-- > 0;)
        if (StateOf(draining_[i]) == AL_STOPPED) Delete(draining_[i]);
}

// The name is taken by value because callers pass elements of the very lists it is erased from.
// Both lists are cleared of it, since a released source is in each.
void OpenAlAudioBackend::Delete(ALuint source) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
    std::erase(live_, source);
    std::erase(draining_, source);
}

}  // namespace engine
