/*
 * Generates mono float signals, shapes them in place and finally turns them into 16-bit clips.
 * Generators fix the length of a signal through SampleCount, and the filters and envelopes then
 * work over that length. Randomness comes only from the Noise that the caller passes in, and each
 * draw advances it, so the same seed and the same order of calls give the same samples.
 */
#include "engine/audio/Synth.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kDt = 1.0f / kSampleRate;

float Oscillator(Wave wave, float phase) {  // phase in cycles, 0..1
    switch (wave) {
        case Wave::Sine: return std::sin(kTwoPi * phase);
        // Starts at -1, passes 0 at phase 0.25 and peaks at 1 at phase 0.5.
        case Wave::Triangle: return 4 * std::abs(phase - std::floor(phase + 0.5f)) - 1;
        // Starts at 0, climbs towards 1 and jumps to -1 at phase 0.5.
        case Wave::Saw: return 2 * (phase - std::floor(phase + 0.5f));
        case Wave::Square: return phase - std::floor(phase) < 0.5f ? 1.0f : -1.0f;
    }
    return 0;
}

// Equal steps of t multiply by equal ratios: halfway from 200 to 800 is 400, not 500. Both ends
// must be positive.
float Glide(float from, float to, float t) {  // exponential, t in 0..1
    return from * std::pow(to / from, t);
}

// A band-pass biquad (constant 0 dB peak gain).
class Biquad {
public:
    // The centre is held between 10 Hz and 19845 Hz, which stays below half the sample rate. Only
    // the coefficients change and the past samples are kept, so a running filter can be retuned. q
    // must not be zero.
    void SetBandPass(float centre, float q) {
        const float w0 = kTwoPi * std::clamp(centre, 10.0f, 0.45f * kSampleRate) / kSampleRate;
        const float alpha = std::sin(w0) / (2 * q);
        const float a0 = 1 + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2 * std::cos(w0) / a0;
        a2_ = (1 - alpha) / a0;
    }
    float Process(float x) {
        // This filter has no term for the previous input, so x1_ only waits there to become x2_.
        const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace

std::size_t SampleCount(float seconds) {
    // Rounds to the nearest sample, so 0.001 seconds is 44, and a negative length counts as none.
    return static_cast<std::size_t>(std::max(0.0f, seconds) * kSampleRate + 0.5f);
}

float NoteHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

// Xorshift never leaves a state of zero, so a zero seed is replaced.
Noise::Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}

Noise::Noise(std::string_view seedText) : Noise(0) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : seedText) h = (h ^ c) * 16777619u;
    state_ = h ? h : 0x9e3779b9u;
}

float Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float Noise::Range(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

Signal Tone(Wave wave, float f0, float f1, float seconds) {
    Signal s(SampleCount(seconds));
    // The phase is summed step by step, so a changing pitch bends the wave without a jump, and it
    // is wrapped to 0..1 to keep its precision in long tones.
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = Oscillator(wave, static_cast<float>(phase));
        phase += Glide(f0, f1, static_cast<float>(i) / static_cast<float>(s.size())) * kDt;
        phase -= std::floor(phase);
    }
    return s;
}

Signal WhiteNoise(float seconds, Noise& noise) {
    Signal s(SampleCount(seconds));
    for (auto& x : s) x = noise.Next();
    return s;
}

void LowPass(Signal& s, float cutoff) {
    // The share of the old output kept at each sample: about 0.87 for a cutoff of 1000 Hz, and
    // closer to 1 for lower ones.
    const float a = std::exp(-kTwoPi * cutoff / kSampleRate);
    float y = 0;
    for (auto& x : s) x = y = (1 - a) * x + a * y;
}

void HighPass(Signal& s, float cutoff) {
    const float a = std::exp(-kTwoPi * cutoff / kSampleRate);
    float low = 0;
    for (auto& x : s) {
        low = (1 - a) * x + a * low;
        x -= low;
    }
}

void BandPass(Signal& s, float centre, float q) { BandPassSweep(s, centre, centre, q); }

void BandPassSweep(Signal& s, float f0, float f1, float q) {
    Biquad filter;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Coefficients cost several maths calls, so they are renewed only every 32 samples, about
        // 0.7 ms. The renewal at i = 0 sets them before the first sample is filtered.
        if (i % 32 == 0) filter.SetBandPass(Glide(f0, f1, static_cast<float>(i) / static_cast<float>(s.size())), q);
        s[i] = filter.Process(s[i]);
    }
}

void Strike(Signal& s, float attack, float halfLife) {
    const std::size_t rise = SampleCount(attack);
    // Multiplying by this once per sample halves the level after halfLife seconds, which must be
    // above zero.
    const float fall = std::pow(0.5f, kDt / halfLife);
    float level = 1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i < rise) {
            s[i] *= static_cast<float>(i) / static_cast<float>(rise);
        } else {
            s[i] *= level;
            level *= fall;
        }
    }
}

void Adsr(Signal& s, float attack, float decay, float sustain, float release) {
    const float n = static_cast<float>(s.size());
    const float a = static_cast<float>(SampleCount(attack)), d = static_cast<float>(SampleCount(decay));
    const float r = std::min(static_cast<float>(SampleCount(release)), n);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i);
        // With an attack or decay of zero samples its branch is never reached, so neither division
        // is by zero.
        float level = t < a ? t / a : t < a + d ? 1 - (1 - sustain) * (t - a) / d : sustain;
        // The release scales whatever level the other stages give at that moment, so it also works
        // on a sound too short to reach its sustain.
        if (t > n - r) level *= (n - t) / r;
        s[i] *= level;
    }
}

void FadeOut(Signal& s, float seconds) {
    const std::size_t n = std::min(SampleCount(seconds), s.size());
    // Counts back from the end, so the last sample becomes exactly 0.
    for (std::size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

void Gain(Signal& s, float gain) {
    for (auto& x : s) x *= gain;
}

void MixInto(Signal& dst, const Signal& src, float at, float gain) {
    const std::size_t start = SampleCount(at);
    for (std::size_t i = 0; i < src.size() && start + i < dst.size(); ++i) dst[start + i] += gain * src[i];
}

void Append(Signal& dst, const Signal& src) { dst.insert(dst.end(), src.begin(), src.end()); }

Signal Voice(Vowel from, Vowel to, float pitch0, float pitch1, float seconds, float breath, Noise& noise) {
    Signal s(SampleCount(seconds));
    Biquad f1, f2, f3;
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(s.size());
        if (i % 32 == 0) {
            f1.SetBandPass(std::lerp(from.f1, to.f1, t), 8);
            f2.SetBandPass(std::lerp(from.f2, to.f2, t), 10);
            f3.SetBandPass(std::lerp(from.f3, to.f3, t), 12);
        }
        // A falling ramp per glottal cycle with a little jitter sounds throaty rather than buzzy.
        const float pulse = 1 - 2 * static_cast<float>(phase);
        const float x = (1 - breath) * pulse + breath * noise.Next();
        s[i] = f1.Process(x) + 0.6f * f2.Process(x) + 0.3f * f3.Process(x);
        // The jitter is up to 2 percent either way. Breath and jitter each take one draw per
        // sample whatever the breath is, so changing it leaves the random sequence as it was.
        phase += Glide(pitch0, pitch1, t) * (1 + 0.02f * noise.Next()) * kDt;
        phase -= std::floor(phase);
    }
    return s;
}

Signal Ring(float baseHz, std::initializer_list<Partial> partials, float seconds) {
    Signal s(SampleCount(seconds));
    for (const Partial& p : partials) {
        Signal tone = Tone(Wave::Sine, baseHz * p.ratio, baseHz * p.ratio, seconds);
        Strike(tone, 0.001f, p.halfLife);
        MixInto(s, tone, 0, p.level);
    }
    return s;
}

std::shared_ptr<AudioClip> ToClip(std::string name, const Signal& s, float peak) {
    float max = 0;
    for (float x : s) max = std::max(max, std::abs(x));
    // A signal that peaks at 3 is scaled by 0.3 for a peak of 0.9. A silent or empty one gets 0
    // instead of a division by zero.
    const float scale = max > 0 ? peak / max : 0;
    std::vector<std::int16_t> pcm(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(s[i] * scale, -1.0f, 1.0f) * 32767));
    return std::make_shared<AudioClip>(std::move(name), kSampleRate, 1, std::move(pcm));
}

}  // namespace engine::synth
