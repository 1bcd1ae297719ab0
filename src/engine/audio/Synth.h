#pragma once

// Small sound-synthesis toolkit for the built-in clips: oscillators, noise, filters,
// envelopes and mixing on mono float signals at kSampleRate. Everything is deterministic.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
}

namespace engine::synth {

inline constexpr int kSampleRate = 44100;
using Signal = std::vector<float>;

std::size_t SampleCount(float seconds);
float NoteHz(float midi);  // 69 = A4 = 440 Hz

// Deterministic noise and random numbers (xorshift), independent of the game's random source.
class Noise {
public:
    explicit Noise(std::uint32_t seed);
    explicit Noise(std::string_view seedText);  // seeded from the text's hash
    float Next();                               // -1..1
    float Range(float lo, float hi);

private:
    std::uint32_t state_;
};

enum class Wave { Sine, Triangle, Saw, Square };

// A tone gliding exponentially from f0 to f1 over its length.
Signal Tone(Wave wave, float f0, float f1, float seconds);
Signal WhiteNoise(float seconds, Noise& noise);

// Filters, in place.
void LowPass(Signal& s, float cutoff);   // one pole
void HighPass(Signal& s, float cutoff);  // one pole
void BandPass(Signal& s, float centre, float q);
// A band-pass whose centre glides exponentially from f0 to f1.
void BandPassSweep(Signal& s, float f0, float f1, float q);

// Envelopes, in place.
// Linear rise over attack, then exponential decay halving every halfLife seconds.
void Strike(Signal& s, float attack, float halfLife);
// Attack, decay to the sustain level, release over the last release seconds.
void Adsr(Signal& s, float attack, float decay, float sustain, float release);
void FadeOut(Signal& s, float seconds);
void Gain(Signal& s, float gain);

// Adds src into dst from the given time on; what would run past dst's end is cut.
void MixInto(Signal& dst, const Signal& src, float at, float gain = 1);
// dst followed by src.
void Append(Signal& dst, const Signal& src);

// A vowel as three formant frequencies.
struct Vowel {
    float f1, f2, f3;
};
namespace vowels {
inline constexpr Vowel A{730, 1090, 2440};
inline constexpr Vowel E{530, 1840, 2480};
inline constexpr Vowel I{270, 2290, 3010};
inline constexpr Vowel O{570, 840, 2410};
inline constexpr Vowel U{300, 870, 2240};
inline constexpr Vowel Uh{640, 1190, 2390};
inline constexpr Vowel L{360, 1300, 2700};
inline constexpr Vowel M{250, 1000, 2200};
}  // namespace vowels

// A voiced sound: a pulse train gliding from pitch0 to pitch1 through formants moving from
// one vowel to the other; breath mixes in noise (0..1).
Signal Voice(Vowel from, Vowel to, float pitch0, float pitch1, float seconds, float breath, Noise& noise);

// Sums of decaying sine partials (bells, metal).
struct Partial {
    float ratio;  // of the base frequency
    float level;
    float halfLife;  // seconds
};
Signal Ring(float baseHz, std::initializer_list<Partial> partials, float seconds);

// The signal as a 16-bit clip, scaled so that its peak is at the given level.
std::shared_ptr<AudioClip> ToClip(std::string name, const Signal& s, float peak = 0.9f);

}  // namespace engine::synth
