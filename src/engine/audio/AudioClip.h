#pragma once

#include "engine/core/Fields.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An immutable piece of 16-bit PCM sound, mono or stereo, interleaved.
class AudioClip {
public:
    // Throws std::invalid_argument for a sample rate below 1, a channel count other than 1
    // or 2, or a sample count that is not a whole number of frames.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    float length() const;  // seconds
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    const std::vector<std::int16_t>& samples() const { return samples_; }

    // A clip by name, shared and cached: the file NAME.wav or NAME.ogg in the sound folder
    // when there is one (so an authored file replaces a built-in sound), else the built-in
    // clip of that name (SetBuiltIns), else none. A file that exists but cannot be read is
    // logged as an error and yields none.
    static std::shared_ptr<AudioClip> Load(std::string_view name);

    // Where Load looks for sound files; by default assets/sounds of the source tree.
    // Changing it forgets the clips loaded so far.
    static void SetSoundFolder(std::filesystem::path folder);
    static std::filesystem::path SoundFolder();

    // Makes the clips Load falls back to when a name has no file, such as sounds synthesised
    // in code; null for a name that is not built in. None by default. Changing them forgets
    // the clips loaded so far.
    using BuiltIns = std::function<std::shared_ptr<AudioClip>(std::string_view name)>;
    static void SetBuiltIns(BuiltIns builtIns);

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

template <>
struct ResourceLoader<AudioClip> {
    static std::shared_ptr<AudioClip> Load(std::string_view name) { return AudioClip::Load(name); }
    static std::string NameOf(const AudioClip& clip) { return clip.name(); }
};

}  // namespace engine
