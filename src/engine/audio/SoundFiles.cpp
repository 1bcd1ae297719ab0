/*
 * Decodes WAV and Ogg Vorbis files into clips of interleaved 16-bit samples. The WAV reader loads
 * the whole file, walks its chunks to find the format and the data, and then converts the samples
 * one by one. The Ogg reader leaves the decoding to stb_vorbis and checks the channel count
 * afterwards.
 */
#include "engine/audio/SoundFiles.h"

#include "engine/audio/AudioClip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

namespace engine {
namespace {

// Builds a little-endian number from its highest byte down, whatever the machine's own byte order:
// the bytes 44 AC give 0xAC44, which is 44100. The caller must keep at + count inside the span and
// count no greater than 4.
std::uint32_t ReadLe(std::span<const unsigned char> bytes, std::size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = (v << 8) | bytes[at + static_cast<std::size_t>(i)];
    return v;
}

struct WavFormat {
    int tag = 0;  // 1 integer PCM, 3 float
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

constexpr int kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

// One sample of the data chunk as a 16-bit value.
std::int16_t SampleAt(std::span<const unsigned char> data, std::size_t at, const WavFormat& f) {
    if (f.tag == kFloat) {
        const std::uint32_t bits = ReadLe(data, at, 4);
        float x;
        // Copying the bytes keeps the bit pattern; a cast would convert the integer's value
        // instead.
        std::memcpy(&x, &bits, sizeof x);
        // A NaN would pass through the clamp and leave lround without a defined result.
        if (!std::isfinite(x)) x = 0;
        return static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767));
    }
    switch (f.bits) {
        // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        case 8: return static_cast<std::int16_t>((data[at] - 128) * 256);
        case 16: return static_cast<std::int16_t>(ReadLe(data, at, 2));
        default: {  // 24 or 32: keep the top 16 bits
            const int bytes = f.bits / 8;
            // The top bytes come last, so a 24-bit sample is read from its byte 1 and a 32-bit one
            // from its byte 2.
            return static_cast<std::int16_t>(ReadLe(data, at + static_cast<std::size_t>(bytes - 2), 2));
        }
    }
}

std::optional<WavFormat> ParseFormat(std::span<const unsigned char> chunk, std::string& error) {
    if (chunk.size() < 16) {
        error = "its format chunk is too short";
        return std::nullopt;
    }
    WavFormat f;
    f.tag = static_cast<int>(ReadLe(chunk, 0, 2));
    f.channels = static_cast<int>(ReadLe(chunk, 2, 2));
    f.sampleRate = static_cast<int>(ReadLe(chunk, 4, 4));
    f.bits = static_cast<int>(ReadLe(chunk, 14, 2));
    // An extensible header carries the real tag in the first two bytes of its subformat, at offset
    // 24. One too short for that keeps 0xFFFE and is refused below.
    if (f.tag == kExtensible && chunk.size() >= 26) f.tag = static_cast<int>(ReadLe(chunk, 24, 2));
    const bool intOk = f.tag == kPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool floatOk = f.tag == kFloat && f.bits == 32;
    if (!intOk && !floatOk) {
        error = "its sample format is not supported (format " + std::to_string(f.tag) + ", " + std::to_string(f.bits) +
                " bits; 8/16/24/32-bit PCM or 32-bit float are)";
        return std::nullopt;
    }
    if (f.channels != 1 && f.channels != 2) {
        error = "it has " + std::to_string(f.channels) + " channels (mono or stereo are supported)";
        return std::nullopt;
    }
    // A rate of 2^31 or more has turned negative in the cast, so it is refused here along with
    // zero.
    if (f.sampleRate <= 0) {
        error = "its sample rate is not positive";
        return std::nullopt;
    }
    return f;
}

}  // namespace

std::shared_ptr<AudioClip> ReadWavFile(const std::filesystem::path& file, std::string name, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "it cannot be opened";
        return nullptr;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    const std::span<const unsigned char> all(bytes);
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "it is not a RIFF WAVE file";
        return nullptr;
    }
    std::optional<WavFormat> format;
    std::optional<std::span<const unsigned char>> data;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::size_t size = ReadLe(all, at + 4, 4);
        const std::size_t body = at + 8;
        // Compared by subtraction because body is at most the file size here, while body + size
        // could wrap around where size_t has 32 bits.
        if (size > bytes.size() - body) {
            error = "a chunk runs past the end of the file";
            return nullptr;
        }
        const auto chunk = all.subspan(body, size);
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            format = ParseFormat(chunk, error);
            if (!format) return nullptr;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            // Only remembered for now, so the format chunk may also come after the data. A later
            // data chunk replaces an earlier one.
            data = chunk;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!format || !data) {
        error = format ? "it has no data chunk" : "it has no format chunk";
        return nullptr;
    }
    // ParseFormat lets through only 1 or 2 channels and at least 8 bits, so this is not zero. For
    // 16-bit stereo it is 4, and 10 bytes of data make 2 frames with the last 2 bytes dropped.
    const std::size_t frameBytes = static_cast<std::size_t>(format->channels * format->bits / 8);
    const std::size_t frames = data->size() / frameBytes;
    std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(format->channels));
    const std::size_t sampleBytes = static_cast<std::size_t>(format->bits / 8);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = SampleAt(*data, i * sampleBytes, *format);
    return std::make_shared<AudioClip>(std::move(name), format->sampleRate, format->channels, std::move(samples));
}

std::shared_ptr<AudioClip> ReadOggFile(const std::filesystem::path& file, std::string name, std::string& error) {
    int channels = 0, rate = 0;
    short* output = nullptr;
    const int frames = stb_vorbis_decode_filename(file.string().c_str(), &channels, &rate, &output);
    if (frames < 0 || !output) {
        error = "it is not a readable Ogg Vorbis file";
        return nullptr;
    }
    std::vector<std::int16_t> samples(output,
                                      output + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    // The samples have been copied, and the buffer is freed before the channel check can return.
    std::free(output);
    if (channels != 1 && channels != 2) {
        error = "it has " + std::to_string(channels) + " channels (mono or stereo are supported)";
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), rate, channels, std::move(samples));
}

}  // namespace engine
