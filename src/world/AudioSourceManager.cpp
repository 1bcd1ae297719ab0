/*
 * Plays clips by name and applies the music and sound settings. Init builds the three sources, the
 * name lookup and the registry, then passes both settings through MuteMusic and MuteSound. A play
 * call gives up while the source it checks is muted; otherwise Find looks up the clip and PlayOn
 * starts it. Muting acts both on single sources and on the audio system's groups.
 */
#include "world/AudioSourceManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <algorithm>

namespace tf {

engine::Handle<AudioSourceManager> AudioSourceManager::Instance;

void AudioSourceManager::Init(bool musicMute, bool soundMute) {
    Instance = this;
    auto make = [this](bool mute, bool loop) {
        auto* s = gameObject().AddComponent<engine::AudioSource>();
        s->spatialBlend = 0;
        s->mute = mute;
        s->loop = loop;
        return Source(s);
    };
    BgmAudioSource = make(musicMute, true);
    BgmAudioSource->group = kMusicGroup;
    ButtonAudioSoure = make(soundMute, false);
    GameSoundSource = make(soundMute, false);

    SoundsDict.clear();
    for (const auto& clip : allClips) {
        if (!clip) continue;
        // emplace leaves an existing entry untouched, so the first clip of a name wins.
        if (!SoundsDict.emplace(clip->name(), clip).second)
            engine::Log::Errorf("two sound clips are named \"{}\"; the second is ignored", clip->name());
    }
    // Starts the registry afresh: sources added before this call are dropped from it.
    audioSources = {ButtonAudioSoure, GameSoundSource};
    MuteMusic(musicMute);
    MuteSound(soundMute);
}

void AudioSourceManager::MuteSound(bool mute) {
    // Sources of an ended battle scene may still be listed; they are skipped.
    for (auto& source : audioSources)
        if (source) source->mute = mute;
    if (ButtonAudioSoure) ButtonAudioSoure->mute = mute;
    if (GameSoundSource) GameSoundSource->mute = mute;
    if (auto* system = world().GetSystem<engine::AudioSystem>()) system->SetGroupMuted(kEffectsGroup, mute);
}

void AudioSourceManager::MuteMusic(bool mute) {
    if (BgmAudioSource) BgmAudioSource->mute = mute;
    if (auto* system = world().GetSystem<engine::AudioSystem>()) system->SetGroupMuted(kMusicGroup, mute);
}

// Skips empty handles and repeats. The source's own mute stays as it is until the next MuteSound.
void AudioSourceManager::AddSource(const Source& aud) {
    if (!aud) return;
    if (std::find(audioSources.begin(), audioSources.end(), aud) == audioSources.end()) audioSources.push_back(aud);
}

std::shared_ptr<engine::AudioClip> AudioSourceManager::Find(std::string_view name) const {
    // The map's std::less<> lets a string_view be looked up without building a string.
    auto it = SoundsDict.find(name);
    return it == SoundsDict.end() ? nullptr : it->second;
}

void AudioSourceManager::PlayOn(engine::AudioSource& source, std::shared_ptr<engine::AudioClip> clip) {
    // An unknown name is the caller's mistake: nothing plays.
    if (!clip) return;
    source.clip = std::move(clip);
    source.Play();
}

void AudioSourceManager::PlayBackGroundMusic(std::string_view bgmClicp) {
    // A request made while muted is dropped, not kept: MuteMusic(false) will not start it later.
    if (!BgmAudioSource || BgmAudioSource->mute) return;
    PlayOn(*BgmAudioSource, Find(bgmClicp));
}

void AudioSourceManager::PlayButtonSound(std::string_view clip) {
    if (!GameSoundSource || GameSoundSource->mute) return;
    PlayOn(*GameSoundSource, Find(clip));
}

void AudioSourceManager::PlayGameSound(std::string_view clip) {
    if (!ButtonAudioSoure || ButtonAudioSoure->mute) return;
    PlayOn(*ButtonAudioSoure, Find(clip));
}

void AudioSourceManager::PlayAudio(engine::AudioSource& aud, std::string_view clipName) {
    // The mute of GameSoundSource stands for the sound setting here; the mute of aud is not looked
    // at.
    if (!GameSoundSource || GameSoundSource->mute) return;
    PlayOn(aud, Find(clipName));
}

}  // namespace tf
