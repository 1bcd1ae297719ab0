#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tf {

// Plays the game's own sounds by clip name on three screen-level sources (music and two for
// effects) and keeps the registry of effect sources that follow the sound setting.
class AudioSourceManager final : public engine::Component {
public:
    using Source = engine::Handle<engine::AudioSource>;
    static engine::Handle<AudioSourceManager> Instance;
    // The sound groups the two settings switch: music, and every other source of the game
    // (effects, voices, weapons, explosions), registered or not.
    static constexpr int kEffectsGroup = 0;
    static constexpr int kMusicGroup = 1;

    std::vector<std::shared_ptr<engine::AudioClip>> allClips;
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> SoundsDict;
    Source BgmAudioSource;
    Source ButtonAudioSoure;
    Source GameSoundSource;
    std::vector<Source> audioSources;

    static constexpr auto fields = engine::authored(engine::field("allClips", &AudioSourceManager::allClips));

    void Init(bool musicMute, bool soundMute);
    void AddSource(const Source& aud);
    // The sound setting over every effect source: the registry, both screen-level effect
    // sources and the effects group; the music setting over the music source and its group.
    void MuteSound(bool mute);
    void MuteMusic(bool mute);
    void PlayBackGroundMusic(std::string_view bgmClicp);
    void PlayButtonSound(std::string_view clip);
    void PlayGameSound(std::string_view clip);
    void PlayAudio(engine::AudioSource& aud, std::string_view clipName);

private:
    std::shared_ptr<engine::AudioClip> Find(std::string_view name) const;
    static void PlayOn(engine::AudioSource& source, std::shared_ptr<engine::AudioClip> clip);
};

}  // namespace tf
