#include "engine/audio/AudioClip.h"
#include "engine/audio/GameSounds.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(GameSounds, EveryNameTheGameUsesIsBuiltIn) {
    std::vector<std::string> expected = {"BGM", "GameStart", "GameOver", "buttonClick", "FollowMe", "HeadShoot",
                                         "pain_small", "heartbeat", "reload_magazine", "reload_magazine_empty", "reload_start",
                                         "reload_insert", "reload_end", "weapon_draw", "weapon_hide", "grenade_pin",
                                         "grenade_throw", "explosion"};
    for (int v = 0; v < 5; ++v) expected.push_back("Enemy Die" + std::to_string(v));
    for (auto w : {"Pistol", "Rifle", "SMG", "Shotgun", "Sniper", "MachineGun"}) expected.push_back(std::string(w) + "_shot");
    for (auto s : {"Default", "Concrete", "Dirt", "Glass", "Metal", "Water", "Wood"}) {
        for (int v = 0; v < sounds::kFootstepVariants; ++v)
            expected.push_back("footstep_" + std::string(s) + "_" + std::to_string(v));
        expected.push_back("impact_" + std::string(s));
    }
    expected.push_back("impact_Blood");
    EXPECT_THAT(sounds::AllNames(), ::testing::UnorderedElementsAreArray(expected));
}

TEST(GameSounds, EveryClipLoadsNonEmptyAndDistinctAndIsCached) {
    std::set<std::vector<std::int16_t>> seen;
    for (const std::string& name : sounds::AllNames()) {
        SCOPED_TRACE(name);
        auto clip = AudioClip::Load(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(AudioClip::Load(name), clip);
        EXPECT_GT(clip->length(), 0.02f);
        EXPECT_LT(clip->length(), 8.0f);
        const auto& pcm = clip->samples();
        const auto loudest = *std::max_element(pcm.begin(), pcm.end(), [](int a, int b) { return std::abs(a) < std::abs(b); });
        EXPECT_GT(std::abs(loudest), 20000) << "the clip is too quiet";
        EXPECT_TRUE(seen.insert(pcm).second) << "the same samples as another clip";
    }
}

TEST(GameSounds, SynthesisIsTheSameEveryTime) {
    for (const char* name : {"BGM", "footstep_Dirt_2", "Enemy Die3"}) {
        auto a = sounds::Synthesize(name);
        auto b = sounds::Synthesize(name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->samples(), b->samples()) << name;
    }
    EXPECT_EQ(sounds::Synthesize("no such sound"), nullptr);
}

TEST(GameSounds, MusicLoopsForSeveralSecondsWithoutASeam) {
    auto bgm = AudioClip::Load("BGM");
    EXPECT_GT(bgm->length(), 3.0f);
    // The end runs into the start quietly: no click when the loop wraps.
    const auto& pcm = bgm->samples();
    EXPECT_LT(std::abs(pcm.back() - pcm.front()), 3000);
}

TEST(AudioClip, RefusesMalformedSamples) {
    EXPECT_THROW(AudioClip("x", 0, 1, {}), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", 8000, 3, {0, 0, 0}), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", 8000, 2, {0, 0, 0}), std::invalid_argument);
    AudioClip stereo("x", 8000, 2, std::vector<std::int16_t>(16000));
    EXPECT_EQ(stereo.frames(), 8000u);
    EXPECT_FLOAT_EQ(stereo.length(), 1.0f);
}

// Sound files in a folder of their own.
class SoundFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        previous_ = AudioClip::SoundFolder();
        AudioClip::SetSoundFolder(folder_.path());
    }
    void TearDown() override {
        AudioClip::SetSoundFolder(previous_);
        Log::SetConsole(true);
    }
    void Write(const std::string& file, const std::string& bytes) {
        std::ofstream(folder_.path() / file, std::ios::binary) << bytes;
    }

    tf_test::TempFolder folder_{"tf_audio_"};
    fs::path previous_;
};

std::string Le(std::uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

constexpr int kExtensible = 0xFFFE;

// A RIFF WAVE file with a format chunk, an extra chunk of odd size (padded), and the data.
// The extensible format carries integer PCM as its sub-format.
std::string Wav(int tag, int channels, int rate, int bits, const std::string& data) {
    const int block = channels * bits / 8;
    std::string fmt = Le(static_cast<std::uint32_t>(tag), 2) + Le(static_cast<std::uint32_t>(channels), 2) +
                      Le(static_cast<std::uint32_t>(rate), 4) + Le(static_cast<std::uint32_t>(rate * block), 4) +
                      Le(static_cast<std::uint32_t>(block), 2) + Le(static_cast<std::uint32_t>(bits), 2);
    if (tag == kExtensible)
        fmt += Le(22, 2) + Le(static_cast<std::uint32_t>(bits), 2) + Le(4, 4) + Le(1, 2) + std::string(14, '\x10');
    std::string body = "WAVE";
    body += "fmt " + Le(static_cast<std::uint32_t>(fmt.size()), 4) + fmt;
    body += std::string("LIST") + Le(3, 4) + "abc" + '\0';
    body += "data" + Le(static_cast<std::uint32_t>(data.size()), 4) + data;
    return "RIFF" + Le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

std::string FloatBytes(float x) {
    std::uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return Le(bits, 4);
}

struct WavCase {
    const char* name;
    std::string file;
    int channels;
    int rate;
    std::vector<std::int16_t> samples;
};

class WavFormatTest : public SoundFileTest, public ::testing::WithParamInterface<WavCase> {};

TEST_P(WavFormatTest, DecodesToSixteenBitSamples) {
    const WavCase& c = GetParam();
    Write(std::string(c.name) + ".wav", c.file);
    auto clip = AudioClip::Load(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->sampleRate(), c.rate);
    EXPECT_EQ(clip->samples(), c.samples);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, WavFormatTest,
    ::testing::Values(WavCase{"pcm8", Wav(1, 1, 8000, 8, std::string("\x80\xff\x00", 3)), 1, 8000, {0, 127 * 256, -32768}},
                      WavCase{"pcm16_stereo", Wav(1, 2, 22050, 16, Le(1000, 2) + Le(0xFC18, 2)), 2, 22050, {1000, -1000}},
                      WavCase{"pcm24", Wav(1, 1, 44100, 24, Le(0x123456, 3) + Le(0xFFFFFF, 3)), 1, 44100, {0x1234, -1}},
                      WavCase{"float32", Wav(3, 1, 48000, 32, FloatBytes(0.5f) + FloatBytes(-2.0f)), 1, 48000,
                              {16384, -32767}},
                      WavCase{"extensible16", Wav(kExtensible, 1, 8000, 16, Le(7, 2)), 1, 8000, {7}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SoundFileTest, AFileReplacesTheBuiltInSound) {
    Write("buttonClick.wav", Wav(1, 1, 8000, 16, Le(5, 2) + Le(6, 2)));
    auto clip = AudioClip::Load("buttonClick");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), (std::vector<std::int16_t>{5, 6}));
    EXPECT_EQ(AudioClip::Load("no such sound"), nullptr);
}

TEST_F(SoundFileTest, ABrokenFileIsReportedAndYieldsNoClip) {
    struct Broken {
        const char* file;
        std::string bytes;
        const char* reason;
    };
    const Broken cases[] = {
        {"text.wav", "hello", "it is not a RIFF WAVE file"},
        {"adpcm.wav", Wav(2, 1, 8000, 4, "ab"), "its sample format is not supported"},
        {"surround.wav", Wav(1, 6, 8000, 16, std::string(12, '\0')), "it has 6 channels"},
        {"cut.wav", Wav(1, 1, 8000, 16, "abcd").substr(0, 58), "a chunk runs past the end of the file"},
        {"nodata.wav", "RIFF" + Le(4, 4) + "WAVE", "it has no format chunk"},
        {"noise.ogg", "OggS but not really", "it is not a readable Ogg Vorbis file"},
    };
    for (const Broken& b : cases) {
        SCOPED_TRACE(b.file);
        Write(b.file, b.bytes);
        LogCapture log;
        EXPECT_EQ(AudioClip::Load(fs::path(b.file).stem().string()), nullptr);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_THAT(log.Entries()[0].message, ::testing::HasSubstr((folder_.path() / b.file).string()));
        EXPECT_THAT(log.Entries()[0].message, ::testing::HasSubstr(b.reason));
    }
}

TEST_F(SoundFileTest, NamesThatAreNotPlainFileNamesAreRefused) {
    fs::create_directory(folder_.path() / "sub");
    Write("sub/inner.wav", Wav(1, 1, 8000, 16, Le(1, 2)));
    for (const char* name : {"sub/inner", "../sub/inner", "..", "", "sub\\inner"}) EXPECT_EQ(AudioClip::Load(name), nullptr) << name;
}

}  // namespace
