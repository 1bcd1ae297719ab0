#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// Sound files decoded into clips named by the caller. On failure they return null and say in
// error what is wrong with the file.
//
// WAV: RIFF WAVE with integer PCM of 8, 16, 24 or 32 bits or 32-bit float, mono or stereo.
std::shared_ptr<AudioClip> ReadWavFile(const std::filesystem::path& file, std::string name, std::string& error);
// Ogg Vorbis, mono or stereo.
std::shared_ptr<AudioClip> ReadOggFile(const std::filesystem::path& file, std::string name, std::string& error);

}  // namespace engine
