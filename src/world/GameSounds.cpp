/*
 * Makes the game's sounds from oscillators and noise, with one recipe per sound name. Synthesize
 * finds the recipe in the table from Recipes, runs it on a Noise seeded with the name, fades out
 * the end and turns the samples into a clip. The recipes layer small building blocks such as
 * clicks, thuds and swishes into one signal at set times and levels. Noise is passed by reference
 * and its state moves on with each draw, so adding, removing or reordering draws alters what
 * follows within that sound, while other sounds keep their samples. UseAsBuiltIns hands Synthesize
 * to AudioClip.
 */
#include "world/GameSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "player/SurfaceType.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace tf::sounds {

using namespace engine::synth;

namespace {

// --- pieces shared by several sounds ---

Signal Click(float hz, float level, Noise& noise) {
    Signal s = WhiteNoise(0.03f, noise);
    BandPass(s, hz, 3);
    Strike(s, 0.0005f, 0.004f);
    // The ring sits above the noise band: a click at 2500 Hz rings at 3250 and 6825 Hz. It lasts
    // 0.06 s against the burst's 0.03 s, which is why the burst is mixed into the ring and not the
    // other way round.
    Signal ring = Ring(hz * 1.3f, {{1, 0.25f, 0.012f}, {2.1f, 0.1f, 0.008f}}, 0.06f);
    MixInto(ring, s, 0, 1);
    Gain(ring, level);
    return ring;
}

Signal Thud(float hz, float halfLife, Noise& noise) {
    // Eight half-lives bring the level down to 1/256, so the thud has all but died away where its
    // samples end. A half-life of 0.015 s gives 0.12 s of sound.
    Signal body = WhiteNoise(halfLife * 8, noise);
    LowPass(body, hz * 4);
    LowPass(body, hz * 4);
    Signal tone = Tone(Wave::Sine, hz, hz * 0.6f, halfLife * 8);
    MixInto(body, tone, 0, 0.8f);
    // Struck after the mix, so that noise and tone share one envelope and decay as a single hit.
    Strike(body, 0.001f, halfLife);
    return body;
}

Signal Swish(float f0, float f1, float seconds, Noise& noise) {
    Signal s = WhiteNoise(seconds, noise);
    BandPassSweep(s, f0, f1, 1.5f);
    // Attack, decay and release take 0.4, 0.3 and 0.3 of the length and fill it exactly, leaving
    // no held stretch. Passing f0 above f1 makes the sweep fall instead of rise.
    Adsr(s, seconds * 0.4f, seconds * 0.3f, 0.4f, seconds * 0.3f);
    return s;
}

// Short bright grains scattered over a stretch of time (grit, gravel, debris).
void Grains(Signal& s, int count, float from, float to, float lowHz, float highHz, float level, Noise& noise) {
    // The range from..to bounds where a grain starts, not where it ends; each one runs on for up
    // to 0.012 s. Pitch and level are drawn afresh per grain so that the scatter does not sound
    // like a repeated tick.
    for (int i = 0; i < count; ++i) {
        Signal grain = WhiteNoise(0.012f, noise);
        BandPass(grain, noise.Range(lowHz, highHz), 4);
        Strike(grain, 0.0003f, 0.002f);
        MixInto(s, grain, noise.Range(from, to), level * noise.Range(0.4f, 1.0f));
    }
}

// Glassy or metallic tinkles: high pings at random moments.
void Pings(Signal& s, int count, float from, float to, float lowHz, float highHz, float level, Noise& noise) {
    for (int i = 0; i < count; ++i) {
        const float hz = noise.Range(lowHz, highHz);
        // The second partial, at 1.47 times the pitch, is no whole multiple of it, which makes the
        // ping sound like glass or metal and not like a musical note.
        Signal ping = Ring(hz, {{1, 1, noise.Range(0.02f, 0.08f)}, {1.47f, 0.4f, 0.02f}}, 0.3f);
        MixInto(s, ping, noise.Range(from, to), level * noise.Range(0.3f, 1.0f));
    }
}

Signal Bubble(float hz, Noise& noise) {
    // The pitch climbs to between 1.5 and 2 times its start within 0.04 s; that quick rise is what
    // makes a plain sine read as a bubble.
    Signal s = Tone(Wave::Sine, hz, hz * noise.Range(1.5f, 2.0f), 0.04f);
    Strike(s, 0.002f, 0.01f);
    return s;
}

// --- music and interface ---

// A note of a soft synth voice: oscillator through a low-pass with an envelope.
Signal Note(Wave wave, float midi, float seconds, float brightness, float attack, float release) {
    const float hz = NoteHz(midi);
    Signal s = Tone(wave, hz, hz, seconds);
    // The cutoff is a multiple of the note's own pitch, so low and high notes keep the same tone
    // colour. Note 57 is 220 Hz, and a brightness of 6 cuts it at 1320 Hz.
    LowPass(s, hz * brightness);
    Adsr(s, attack, seconds * 0.3f, 0.7f, release);
    return s;
}

Signal Kick() {
    // The drop from 110 to 40 Hz gives the drum its punch; a steady pitch would sound like a short
    // bass note.
    Signal s = Tone(Wave::Sine, 110, 40, 0.25f);
    Strike(s, 0.002f, 0.05f);
    return s;
}

Signal Snare(Noise& noise) {
    Signal s = WhiteNoise(0.2f, noise);
    BandPass(s, 2200, 0.8f);
    Signal body = Tone(Wave::Triangle, 190, 160, 0.2f);
    MixInto(s, body, 0, 0.5f);
    Strike(s, 0.001f, 0.035f);
    return s;
}

// A martial loop in A minor, Am F G E, four beats a chord at 150 beats a minute. Every note
// ends inside the loop so that it repeats without a seam.
Signal Bgm(Noise& noise) {
    // 60 seconds over 150 beats gives 0.4 s a beat, so the 16 beats last 6.4 s and the chords
    // start at 0, 1.6, 3.2 and 4.8 s. Lengths and starts below are multiples of this value and
    // follow a change of tempo.
    constexpr float beat = 0.4f;
    struct Chord {
        float root;
        std::array<float, 3> tones;
    };
    constexpr std::array<Chord, 4> chords = {{{45, {57, 60, 64}},    // Am
                                              {41, {57, 60, 65}},    // F
                                              {43, {59, 62, 67}},    // G
                                              {40, {56, 59, 64}}}};  // E
    Signal s(SampleCount(beat * 16));
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const float at = static_cast<float>(c) * 4 * beat;
        for (float tone : chords[c].tones) MixInto(s, Note(Wave::Triangle, tone, 4 * beat, 6, 0.06f, 0.15f), at, 0.22f);
        // The root sounds on beats 0 and 2 for 1.6 beats, leaving a gap of 0.4 beats before the
        // next one.
        for (int b = 0; b < 4; b += 2)
            MixInto(s, Note(Wave::Saw, chords[c].root, 1.6f * beat, 4, 0.005f, 0.2f), at + static_cast<float>(b) * beat,
                    0.5f);
        for (int e = 0; e < 8; ++e) {
            // Eight half-beat steps cycle through three tones as 0 1 2 0 1 2 0 1, an octave (12
            // semitones) above the held chord.
            const float tone = chords[c].tones[static_cast<std::size_t>(e % 3)] + 12;
            MixInto(s, Note(Wave::Square, tone, 0.45f * beat, 3, 0.003f, 0.05f), at + static_cast<float>(e) * beat / 2,
                    0.07f);
        }
        // Kick on beats 0 and 2, snare on 1 and 3. The last snare starts at 6.0 s and lasts 0.2 s,
        // so it is over before the loop ends at 6.4 s.
        for (int b = 0; b < 4; ++b)
            MixInto(s, b % 2 ? Snare(noise) : Kick(), at + static_cast<float>(b) * beat, b % 2 ? 0.25f : 0.6f);
    }
    return s;
}

// A brass-like rising arpeggio to a held C major chord.
Signal GameStart() {
    Signal s(SampleCount(2.2f));
    constexpr std::array<float, 4> rise = {55, 60, 64, 67};
    for (std::size_t i = 0; i < rise.size(); ++i)
        MixInto(s, Note(Wave::Saw, rise[i], 0.18f, 5, 0.01f, 0.04f), 0.15f * static_cast<float>(i), 0.5f);
    // The chord enters at 0.65 s, just after the last rising note ends at 0.63 s, and lasts until
    // 2.15 s of the 2.2 s buffer. Lengthening it means enlarging the buffer too.
    for (float tone : {60.0f, 64.0f, 67.0f, 72.0f})
        MixInto(s, Note(Wave::Saw, tone, 1.5f, 5, 0.02f, 0.6f), 0.65f, 0.3f);
    return s;
}

// Three falling tones, then a long sinking one.
Signal GameOver() {
    Signal s(SampleCount(2.6f));
    constexpr std::array<float, 3> fall = {67, 64, 60};
    for (std::size_t i = 0; i < fall.size(); ++i)
        MixInto(s, Note(Wave::Triangle, fall[i], 0.42f, 8, 0.01f, 0.12f), 0.45f * static_cast<float>(i), 0.6f);
    // From note 57 down to 45, one octave. It starts at 1.35 s, after the third tone ends at 1.32
    // s, and is over at 2.55 s.
    Signal sink = Tone(Wave::Triangle, NoteHz(57), NoteHz(45), 1.2f);
    LowPass(sink, 2000);
    Adsr(sink, 0.02f, 0.3f, 0.6f, 0.6f);
    MixInto(s, sink, 1.35f, 0.6f);
    return s;
}

Signal ButtonClick(Noise& noise) {
    Signal s = Tone(Wave::Sine, 1800, 1500, 0.05f);
    Strike(s, 0.0005f, 0.006f);
    Signal tick = WhiteNoise(0.01f, noise);
    HighPass(tick, 3000);
    Strike(tick, 0.0002f, 0.0015f);
    MixInto(s, tick, 0, 0.5f);
    return s;
}

// --- voices ---

Signal Syllable(Vowel from, Vowel to, float pitch0, float pitch1, float seconds, Noise& noise) {
    Signal s = Voice(from, to, pitch0, pitch1, seconds, 0.08f, noise);
    // Each syllable gets its own short attack and release, so that syllables laid end to end meet
    // near silence and do not click at the joins.
    Adsr(s, 0.02f, 0.05f, 0.85f, 0.05f);
    return s;
}

// "Fol-low me": a fricative, then three voiced syllables with a call's rise and fall.
Signal FollowMe(Noise& noise) {
    Signal s = WhiteNoise(0.06f, noise);
    HighPass(s, 2500);
    Adsr(s, 0.02f, 0.01f, 0.8f, 0.02f);
    Gain(s, 0.15f);
    Append(s, Syllable(vowels::A, vowels::A, 135, 150, 0.14f, noise));
    Append(s, Syllable(vowels::L, vowels::O, 165, 150, 0.22f, noise));
    // A pause of 0.03 s that sets the last word apart from the two syllables before it.
    Append(s, Signal(SampleCount(0.03f)));
    Append(s, Syllable(vowels::M, vowels::I, 175, 115, 0.32f, noise));
    return s;
}

Signal PainSmall(Noise& noise) {
    Signal s = Voice(vowels::Uh, vowels::U, 190, 120, 0.3f, 0.35f, noise);
    for (std::size_t i = 0; i < s.size(); ++i)  // a rough flutter
        s[i] *= 0.75f + 0.25f * std::sin(2 * 3.14159f * 32 * static_cast<float>(i) / kSampleRate);
    Strike(s, 0.01f, 0.09f);
    return s;
}

// One second: a low "lub" and a softer "dub", so that looping it gives 60 beats a minute.
Signal Heartbeat(Noise&) {
    Signal s(kSampleRate, 0.0f);
    auto thump = [&](float at, float hz, float amp) {
        const auto start = static_cast<std::size_t>(at * kSampleRate);
        // The second condition keeps a thump placed near the end from writing past the buffer.
        for (std::size_t i = 0; i < static_cast<std::size_t>(0.15f * kSampleRate) && start + i < s.size(); ++i) {
            const float t = static_cast<float>(i) / kSampleRate;
            // The last factor ramps up over the first 2.5 ms so the beat does not start with a
            // click. The exponential has fallen to about 1.5 percent after 0.15 s, where the thump
            // is cut.
            s[start + i] += amp * std::sin(2 * 3.14159f * hz * t) * std::exp(-t * 28) * std::min(1.0f, t * 400);
        }
    };
    thump(0.0f, 58, 0.9f);
    thump(0.24f, 50, 0.6f);
    return s;
}

Signal EnemyDeath(int variant, Noise& noise) {
    // Both tables are indexed by variant, which must lie in 0 to kEnemyDeathVariants - 1. Raising
    // that count calls for new vowels here, or the extra entries are value-initialised.
    constexpr std::array<Vowel, kEnemyDeathVariants> from = {vowels::A, vowels::O, vowels::Uh, vowels::E, vowels::A};
    constexpr std::array<Vowel, kEnemyDeathVariants> to = {vowels::U, vowels::U, vowels::O, vowels::Uh, vowels::O};
    const auto v = static_cast<std::size_t>(variant);
    const float f = static_cast<float>(variant);
    const float seconds = 0.7f + 0.1f * f;
    // Higher variants start lower and last longer: variant 0 slides from 210 to 70 Hz in 0.7 s,
    // variant 4 from 150 to 86 Hz in 1.1 s.
    Signal s = Voice(from[v], to[v], 210 - 15 * f, 70 + 4 * f, seconds, 0.2f + 0.05f * f, noise);
    Adsr(s, 0.03f, seconds * 0.4f, 0.6f, seconds * 0.4f);
    Signal breath = WhiteNoise(0.3f, noise);
    BandPass(breath, 900 + 150 * f, 1.2f);
    Adsr(breath, 0.05f, 0.1f, 0.5f, 0.15f);
    // Starts 0.3 s before the end, as long as the breath itself, so that both finish together; for
    // variant 0 that is at 0.4 s.
    MixInto(s, breath, seconds - 0.3f, 0.15f);
    return s;
}

Signal HeadShoot(Noise& noise) {
    // Higher partials are quieter and die sooner, as in struck metal: 1400 Hz has a half-life of
    // 0.12 s, the one near 12500 Hz 0.03 s.
    Signal s = Ring(1400, {{1, 1, 0.12f}, {2.76f, 0.6f, 0.08f}, {5.4f, 0.35f, 0.05f}, {8.93f, 0.2f, 0.03f}}, 0.6f);
    MixInto(s, Click(3500, 0.6f, noise), 0);
    return s;
}

// --- weapons ---

struct ShotSound {
    float crack, crackHalfLife;
    float bodyHz, bodyHalfLife;
    float thumpHz, thump;
    float tailHz, tailHalfLife, tail;
    float seconds;
};

// The rows must stay in the order of kWeaponClasses, because Recipes uses one index for both the
// class name and its row. A class added there needs a row here.
constexpr std::array<ShotSound, kWeaponClasses.size()> kShots = {{
    {0.6f, 0.006f, 2500, 0.04f, 120, 0.8f, 900, 0.15f, 0.25f, 0.6f},  // Pistol
    {1.0f, 0.005f, 3000, 0.05f, 90, 1.0f, 800, 0.25f, 0.35f, 0.9f},   // Rifle
    {0.7f, 0.004f, 3500, 0.03f, 140, 0.6f, 1200, 0.1f, 0.2f, 0.5f},   // SMG
    {0.5f, 0.008f, 1500, 0.09f, 70, 1.2f, 600, 0.35f, 0.45f, 1.2f},   // Shotgun
    {1.2f, 0.004f, 2800, 0.07f, 60, 1.2f, 700, 0.5f, 0.5f, 1.6f},     // Sniper
    {0.9f, 0.006f, 2000, 0.06f, 80, 1.1f, 700, 0.2f, 0.35f, 0.8f},    // MachineGun
}};

Signal Shot(const ShotSound& p, Noise& noise) {
    Signal s(SampleCount(p.seconds));
    // Ten half-lives take the burst down to about a thousandth, so its end is not heard. The
    // pistol's crack is thus 0.06 s long.
    Signal crack = WhiteNoise(p.crackHalfLife * 10, noise);
    HighPass(crack, 1500);
    Strike(crack, 0.0002f, p.crackHalfLife);
    MixInto(s, crack, 0, p.crack);
    Signal body = WhiteNoise(p.bodyHalfLife * 10, noise);
    LowPass(body, p.bodyHz);
    Strike(body, 0.0005f, p.bodyHalfLife);
    MixInto(s, body, 0, 1);
    Signal thump = Tone(Wave::Sine, p.thumpHz, p.thumpHz * 0.5f, 0.3f);
    Strike(thump, 0.001f, 0.04f);
    MixInto(s, thump, 0, p.thump);
    Signal tail = WhiteNoise(p.seconds, noise);
    LowPass(tail, p.tailHz);
    LowPass(tail, p.tailHz);
    Strike(tail, 0.02f, p.tailHalfLife);
    // Two low-pass passes remove much of the noise's energy, and the factor of 3 makes up for it.
    // The tail enters 0.01 s late, behind the crack.
    MixInto(s, tail, 0.01f, p.tail * 3);
    // Needed because a tail may still sound at the end: the sniper's 1.6 s are just 3.2 half-lives
    // of 0.5 s, which leaves about a tenth of its level.
    FadeOut(s, 0.05f);
    return s;
}

Signal ReloadMagazine(bool empty, Noise& noise) {
    // The empty variant keeps the first part unchanged and adds a second action from 1.0 s on. Its
    // last thud ends at 1.32 s, within the 1.5 s buffer.
    Signal s(SampleCount(empty ? 1.5f : 0.9f));
    MixInto(s, Click(2500, 0.8f, noise), 0);
    MixInto(s, Swish(600, 1400, 0.25f, noise), 0.12f, 0.2f);
    MixInto(s, Click(1800, 1, noise), 0.55f);
    MixInto(s, Click(3000, 0.6f, noise), 0.57f);
    MixInto(s, Thud(150, 0.02f, noise), 0.62f, 0.7f);
    if (empty) {
        MixInto(s, Click(2200, 0.9f, noise), 1.0f);
        MixInto(s, Swish(1500, 900, 0.12f, noise), 1.02f, 0.2f);
        MixInto(s, Click(1600, 1, noise), 1.2f);
        MixInto(s, Thud(200, 0.015f, noise), 1.2f, 0.5f);
    }
    return s;
}

Signal ReloadStart(Noise& noise) {
    Signal s = Swish(500, 1200, 0.3f, noise);
    // Comes before the click is mixed in, so that it quietens the swish alone. The resize then
    // adds silence for the click to ring out in.
    Gain(s, 0.4f);
    s.resize(SampleCount(0.4f));
    MixInto(s, Click(2000, 0.8f, noise), 0.22f);
    return s;
}

Signal ReloadInsert(Noise& noise) {
    Signal s(SampleCount(0.25f));
    MixInto(s, Click(2800, 0.8f, noise), 0);
    MixInto(s, Click(1500, 1, noise), 0.05f);
    MixInto(s, Thud(180, 0.015f, noise), 0.05f, 0.5f);
    return s;
}

// Each stroke is a swish of 0.1 s that ends in a click, the first rising and the second falling in
// pitch. The thud marks the end of the second stroke.
Signal ReloadEnd(Noise& noise) {  // a pump: back and forward
    Signal s(SampleCount(0.5f));
    MixInto(s, Swish(800, 1600, 0.1f, noise), 0, 0.3f);
    MixInto(s, Click(1800, 1, noise), 0.1f);
    MixInto(s, Swish(1600, 800, 0.1f, noise), 0.2f, 0.3f);
    MixInto(s, Click(1400, 1, noise), 0.3f);
    MixInto(s, Thud(160, 0.02f, noise), 0.3f, 0.6f);
    return s;
}

Signal WeaponDraw(Noise& noise) {
    Signal s = Swish(800, 2500, 0.25f, noise);
    s.resize(SampleCount(0.4f));
    MixInto(s, Click(2600, 0.8f, noise), 0.22f);
    return s;
}

Signal WeaponHide(Noise& noise) {
    // The draw's sweep run backwards, with a lower and softer click placed where the swish ends.
    Signal s = Swish(2500, 800, 0.25f, noise);
    s.resize(SampleCount(0.35f));
    MixInto(s, Click(1500, 0.5f, noise), 0.25f);
    return s;
}

Signal GrenadePin(Noise& noise) {
    Signal s = Ring(3200, {{1, 1, 0.05f}, {1.83f, 0.5f, 0.03f}, {3.1f, 0.3f, 0.02f}}, 0.3f);
    MixInto(s, Click(2500, 1, noise), 0.01f);
    return s;
}

Signal GrenadeThrow(Noise& noise) {
    Signal s = WhiteNoise(0.45f, noise);
    BandPassSweep(s, 400, 1500, 1.2f);
    Adsr(s, 0.2f, 0.1f, 0.6f, 0.2f);
    return s;
}

Signal Explosion(Noise& noise) {
    Signal s(SampleCount(2.5f));
    Signal boom = Tone(Wave::Sine, 55, 25, 0.8f);
    Strike(boom, 0.003f, 0.15f);
    MixInto(s, boom, 0, 1.2f);
    Signal blast = WhiteNoise(1.2f, noise);
    LowPass(blast, 900);
    Strike(blast, 0.002f, 0.12f);
    MixInto(s, blast, 0, 1.5f);
    Signal rumble = WhiteNoise(2.5f, noise);
    LowPass(rumble, 180);
    LowPass(rumble, 180);
    Strike(rumble, 0.05f, 0.45f);
    // After two low-passes at 180 Hz little of the noise is left, hence the large gain. At that
    // gain the rumble is still present at 2.5 s, and the fade below brings it to silence.
    MixInto(s, rumble, 0, 6);
    Grains(s, 40, 0.05f, 0.9f, 1500, 5000, 0.25f, noise);
    FadeOut(s, 0.3f);
    return s;
}

// --- surfaces ---

Signal Footstep(std::string_view surface, Noise& noise) {
    // One factor for the whole step, so its parts shift in pitch together: a concrete thud falls
    // between 93.5 and 126.5 Hz. The surface names compared below must match the table's spelling
    // exactly; any other name gets the default thud.
    const float vary = noise.Range(0.85f, 1.15f);
    if (surface == "Concrete") {
        Signal s = Thud(110 * vary, 0.015f, noise);
        Signal tap = WhiteNoise(0.05f, noise);
        BandPass(tap, 1800 * vary, 1);
        Strike(tap, 0.0005f, 0.012f);
        MixInto(s, tap, 0, 0.8f);
        Grains(s, 4, 0.01f, 0.05f, 3500, 6000, 0.15f, noise);
        return s;
    }
    if (surface == "Dirt") {
        Signal s = Thud(80 * vary, 0.02f, noise);
        Gain(s, 0.7f);
        s.resize(SampleCount(0.25f));
        Grains(s, 12, 0.0f, 0.09f, 1000, 2600, 0.5f, noise);
        return s;
    }
    if (surface == "Glass") {
        Signal s = Thud(100 * vary, 0.015f, noise);
        s.resize(SampleCount(0.35f));
        Grains(s, 10, 0.0f, 0.06f, 2000, 5000, 0.4f, noise);
        Pings(s, 6, 0.0f, 0.1f, 3000, 6500, 0.25f, noise);
        return s;
    }
    if (surface == "Metal") {
        Signal s = Ring(430 * vary,
                        {{1, 0.6f, 0.09f}, {2.31f, 0.5f, 0.07f}, {3.93f, 0.35f, 0.05f}, {5.2f, 0.2f, 0.03f}}, 0.4f);
        MixInto(s, Thud(120, 0.015f, noise), 0, 0.8f);
        return s;
    }
    if (surface == "Water") {
        Signal s = WhiteNoise(0.35f, noise);
        BandPassSweep(s, 600 * vary, 2500 * vary, 1.5f);
        Strike(s, 0.01f, 0.06f);
        for (int i = 0; i < 3; ++i) MixInto(s, Bubble(noise.Range(450, 900), noise), noise.Range(0.03f, 0.2f), 0.3f);
        return s;
    }
    if (surface == "Wood") {
        Signal s = WhiteNoise(0.25f, noise);
        BandPass(s, 300 * vary, 8);
        Strike(s, 0.001f, 0.05f);
        // The band-pass at 300 Hz keeps a small part of the noise's energy, and the gain restores
        // the level before the other layers are added.
        Gain(s, 3);
        MixInto(s, Click(1200 * vary, 0.4f, noise), 0);
        Signal body = Tone(Wave::Sine, 180 * vary, 150 * vary, 0.25f);
        Strike(body, 0.001f, 0.04f);
        MixInto(s, body, 0, 0.6f);
        return s;
    }
    Signal s = Thud(90 * vary, 0.03f, noise);  // Default: a soft thud
    // Shortens the thud, which would run for 0.24 s. By 0.2 s it is nearly seven half-lives down,
    // at about 1 percent.
    s.resize(SampleCount(0.2f));
    return s;
}

Signal Impact(std::string_view surface, Noise& noise) {
    // Made before the surface is looked at, so its noise is drawn for blood too, which does not
    // use it. Moving it into the branches that do would change the samples of the blood sound.
    Signal crack = WhiteNoise(0.04f, noise);
    HighPass(crack, 2500);
    Strike(crack, 0.0002f, 0.005f);
    if (surface == "Blood") {
        Signal s = Thud(120, 0.04f, noise);
        Signal squelch = WhiteNoise(0.2f, noise);
        BandPassSweep(squelch, 900, 400, 2);
        Strike(squelch, 0.005f, 0.05f);
        MixInto(s, squelch, 0, 0.8f);
        return s;
    }
    if (surface == "Concrete") {
        Signal s(SampleCount(0.4f));
        MixInto(s, crack, 0, 1.2f);
        MixInto(s, Thud(200, 0.01f, noise), 0, 0.5f);
        Grains(s, 15, 0.04f, 0.3f, 2500, 6000, 0.3f, noise);
        return s;
    }
    if (surface == "Dirt") {
        Signal s = WhiteNoise(0.3f, noise);
        LowPass(s, 900);
        Strike(s, 0.002f, 0.05f);
        MixInto(s, crack, 0, 0.3f);
        Grains(s, 10, 0.02f, 0.2f, 800, 2000, 0.3f, noise);
        return s;
    }
    if (surface == "Glass") {
        Signal s(SampleCount(0.6f));
        MixInto(s, crack, 0, 1);
        Pings(s, 20, 0.0f, 0.35f, 2500, 7000, 0.35f, noise);
        return s;
    }
    if (surface == "Metal") {  // a ricochet: a ping and a sinking whine
        Signal s = Ring(2400, {{1, 1, 0.05f}, {2.6f, 0.5f, 0.03f}}, 0.5f);
        Signal whine = Tone(Wave::Sine, 3000, 1800, 0.4f);
        Strike(whine, 0.01f, 0.1f);
        MixInto(s, whine, 0.01f, 0.4f);
        MixInto(s, crack, 0, 0.8f);
        return s;
    }
    if (surface == "Water") {
        Signal s = Tone(Wave::Sine, 300, 1200, 0.06f);
        Strike(s, 0.002f, 0.02f);
        // The rising plop lasts 0.06 s; the buffer is extended with silence so that the longer
        // splash has room.
        s.resize(SampleCount(0.4f));
        Signal splash = WhiteNoise(0.4f, noise);
        BandPass(splash, 1500, 1);
        Strike(splash, 0.005f, 0.07f);
        MixInto(s, splash, 0.01f, 0.8f);
        return s;
    }
    if (surface == "Wood") {
        Signal s = WhiteNoise(0.3f, noise);
        BandPass(s, 400, 6);
        Strike(s, 0.001f, 0.05f);
        Gain(s, 3);
        MixInto(s, crack, 0, 0.8f);
        return s;
    }
    Signal s = WhiteNoise(0.25f, noise);  // Default
    LowPass(s, 1500);
    Strike(s, 0.001f, 0.03f);
    MixInto(s, crack, 0, 0.6f);
    return s;
}

using Recipe = std::function<Signal(Noise&)>;

const std::unordered_map<std::string, Recipe>& Recipes() {
    // Built once, on the first call, and then shared. The table is const, and callers get a
    // reference that stays valid for the rest of the run.
    static const auto table = [] {
        std::unordered_map<std::string, Recipe> t;
        t["BGM"] = Bgm;
        t["GameStart"] = [](Noise&) { return GameStart(); };
        t["GameOver"] = [](Noise&) { return GameOver(); };
        t["buttonClick"] = ButtonClick;
        t["FollowMe"] = FollowMe;
        t["HeadShoot"] = HeadShoot;
        t["pain_small"] = PainSmall;
        t["heartbeat"] = Heartbeat;
        for (int v = 0; v < kEnemyDeathVariants; ++v) t[EnemyDeathName(v)] = [v](Noise& n) { return EnemyDeath(v, n); };
        for (std::size_t w = 0; w < kWeaponClasses.size(); ++w)
            t[ShotName(kWeaponClasses[w])] = [w](Noise& n) { return Shot(kShots[w], n); };
        t["reload_magazine"] = [](Noise& n) { return ReloadMagazine(false, n); };
        t["reload_magazine_empty"] = [](Noise& n) { return ReloadMagazine(true, n); };
        t["reload_start"] = ReloadStart;
        t["reload_insert"] = ReloadInsert;
        t["reload_end"] = ReloadEnd;
        t["weapon_draw"] = WeaponDraw;
        t["weapon_hide"] = WeaponHide;
        t["grenade_pin"] = GrenadePin;
        t["grenade_throw"] = GrenadeThrow;
        t["explosion"] = Explosion;
        for (const auto& entry : kSurfaceTypeNames) {
            const std::string_view surface = entry.second;
            // Nobody walks on blood.
            if (entry.first != SurfaceType::Blood)
                for (int v = 0; v < kFootstepVariants; ++v)
                    t[FootstepName(surface, v)] = [surface](Noise& n) { return Footstep(surface, n); };
            t[ImpactName(surface)] = [surface](Noise& n) { return Impact(surface, n); };
        }
        return t;
    }();
    return table;
}

}  // namespace

// These helpers define the names used as keys of the table, so callers should build names through
// them. A name is also its sound's seed: changing a format changes the samples as well as the key.
std::string ShotName(std::string_view weaponClass) { return fmt::format("{}_shot", weaponClass); }
std::string FootstepName(std::string_view surface, int variant) {
    return fmt::format("footstep_{}_{}", surface, variant);
}
std::string ImpactName(std::string_view surface) { return fmt::format("impact_{}", surface); }
// Variants count from 0, so the first is "Enemy Die0".
std::string EnemyDeathName(int variant) { return fmt::format("Enemy Die{}", variant); }

const std::vector<std::string>& AllNames() {
    static const auto names = [] {
        std::vector<std::string> out;
        for (const auto& [name, recipe] : Recipes()) out.push_back(name);
        // The hash map has no dependable order; sorting gives the list a stable one.
        std::sort(out.begin(), out.end());
        return out;
    }();
    return names;
}

std::shared_ptr<engine::AudioClip> Synthesize(std::string_view name) {
    const auto& recipes = Recipes();
    auto it = recipes.find(std::string(name));
    // An unknown name gives a null pointer and not a silent clip, so callers have to check for it.
    if (it == recipes.end()) return nullptr;
    // Each sound has its own fixed seed, so every run makes the same samples and the
    // variants of one surface differ.
    Noise noise(name);
    Signal s = it->second(noise);
    FadeOut(s, 0.004f);  // no click where a ringing sound is cut
    return ToClip(it->first, s);
}

void UseAsBuiltIns() { engine::AudioClip::SetBuiltIns(Synthesize); }

}  // namespace tf::sounds
