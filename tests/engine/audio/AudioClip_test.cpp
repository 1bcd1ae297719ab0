/*
 * Checks how clips are validated, decoded from sound files and shared between threads. The fixture
 * points the static sound folder at a temporary directory; a test writes raw bytes there, loads
 * them by a name without extension, and compares the decoded samples or the logged error. Small
 * helpers build WAVE files field by field, so the expected samples can be worked out by hand.
 * Sounds without a file come from a function that a test installs, which is taken out again after
 * each test.
 */
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The constructor refuses a rate of 0, three channels, and samples that do not fill whole frames:
// 3 samples in stereo leave half a frame. A frame holds one sample per channel, so 16000 stereo
// samples are 8000 frames, or one second at 8000 Hz.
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
        // The folder is static state that outlives the test, so the old value is kept for TearDown
        // to put back.
        previous_ = AudioClip::SoundFolder();
        AudioClip::SetSoundFolder(folder_.path());
    }
    void TearDown() override {
        // An installed function may refer to locals of the test, which are gone by now, so it must
        // not stay in place.
        AudioClip::SetBuiltIns(nullptr);
        AudioClip::SetSoundFolder(previous_);
        Log::SetConsole(true);
    }
    void Write(const std::string& file, const std::string& bytes) {
        // The unnamed stream closes at the end of the statement, so the file is complete before a
        // test loads it.
        std::ofstream(folder_.path() / file, std::ios::binary) << bytes;
    }

    tf_test::TempFolder folder_{"tf_audio_"};
    fs::path previous_;
};

// Least significant byte first, as RIFF stores its numbers: Le(0x123456, 3) gives 56 34 12. At
// most 4 bytes, since shifting a 32-bit value by 32 is undefined.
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
    // The extension is a 2-byte size, then 22 bytes: valid bits (2), channel mask (4) and
    // sub-format (16), which starts with tag 1 for integer PCM. The chunk grows from 16 to 40
    // bytes.
    if (tag == kExtensible)
        fmt += Le(22, 2) + Le(static_cast<std::uint32_t>(bits), 2) + Le(4, 4) + Le(1, 2) + std::string(14, '\x10');
    std::string body = "WAVE";
    body += "fmt " + Le(static_cast<std::uint32_t>(fmt.size()), 4) + fmt;
    // The size field says 3 though 4 bytes follow, because RIFF does not count the padding. A
    // reader that skips only 3 looks for the next chunk one byte too early.
    body += std::string("LIST") + Le(3, 4) + "abc" + '\0';
    body += "data" + Le(static_cast<std::uint32_t>(data.size()), 4) + data;
    // The RIFF size counts what follows the field itself, including the "WAVE" mark.
    return "RIFF" + Le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

std::string FloatBytes(float x) {
    std::uint32_t bits;
    // Copying the bits avoids an aliasing violation, and Le then fixes the byte order whatever the
    // host uses.
    std::memcpy(&bits, &x, sizeof bits);
    return Le(bits, 4);
}

struct WavCase {
    // Also becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    // The whole content of the file, not its path.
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

// 8-bit samples are unsigned around 0x80, so 0xff becomes 127 * 256; their string needs an
// explicit length because it holds a zero byte. 24-bit samples keep their upper 16 bits. Floats
// are clamped to -1..1 and scaled by 32767: 0.5 gives 16383.5, rounded to 16384, and -2 gives
// -32767.
INSTANTIATE_TEST_SUITE_P(
    Formats, WavFormatTest,
    ::testing::Values(
        WavCase{"pcm8", Wav(1, 1, 8000, 8, std::string("\x80\xff\x00", 3)), 1, 8000, {0, 127 * 256, -32768}},
        WavCase{"pcm16_stereo", Wav(1, 2, 22050, 16, Le(1000, 2) + Le(0xFC18, 2)), 2, 22050, {1000, -1000}},
        WavCase{"pcm24", Wav(1, 1, 44100, 24, Le(0x123456, 3) + Le(0xFFFFFF, 3)), 1, 44100, {0x1234, -1}},
        WavCase{"float32", Wav(3, 1, 48000, 32, FloatBytes(0.5f) + FloatBytes(-2.0f)), 1, 48000, {16384, -32767}},
        WavCase{"extensible16", Wav(kExtensible, 1, 8000, 16, Le(7, 2)), 1, 8000, {7}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SoundFileTest, AFileReplacesTheBuiltInSound) {
    AudioClip::SetBuiltIns([](std::string_view name) {
        const bool builtIn = name == "buttonClick" || name == "beep";
        return builtIn ? std::make_shared<AudioClip>(std::string(name), 8000, 1, std::vector<std::int16_t>{1})
                       : nullptr;
    });
    Write("buttonClick.wav", Wav(1, 1, 8000, 16, Le(5, 2) + Le(6, 2)));
    // This name has both a file and a built-in, and the file's two samples win. "beep" has no file
    // and falls back to the built-in.
    auto clip = AudioClip::Load("buttonClick");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), (std::vector<std::int16_t>{5, 6}));
    EXPECT_EQ(AudioClip::Load("no such sound"), nullptr);
    EXPECT_EQ(AudioClip::Load("beep")->samples(), (std::vector<std::int16_t>{1}));
}

TEST_F(SoundFileTest, ABrokenFileIsReportedAndYieldsNoClip) {
    struct Broken {
        const char* file;
        std::string bytes;
        const char* reason;
    };
    // Each entry breaks one thing. The 12 zero bytes of the surround case are one whole 6-channel
    // frame, so only the channel count is wrong. The cut file is 60 bytes long when complete; 58
    // leave 2 of its 4 data bytes.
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
        // A new capture for each case, so that exactly one entry means one report for this file.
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
    // A valid file really stands at this path, so a null clip for "sub/inner" shows that the name
    // was refused and not that nothing was found.
    Write("sub/inner.wav", Wav(1, 1, 8000, 16, Le(1, 2)));
    for (const char* name : {"sub/inner", "../sub/inner", "..", "", "sub\\inner"})
        EXPECT_EQ(AudioClip::Load(name), nullptr) << name;
}

// Sounds are synthesised ahead on several threads: each clip is made once, and one clip being
// made holds up neither the others nor a load of one already made.
TEST_F(SoundFileTest, ClipsLoadedFromSeveralThreadsAreMadeOnceAndSideBySide) {
    std::atomic<int> slowMade{0};
    std::promise<void> quickLoaded;
    auto quickDone = quickLoaded.get_future().share();
    AudioClip::SetBuiltIns([&](std::string_view name) -> std::shared_ptr<AudioClip> {
        if (name == "slow") {
            ++slowMade;
            // Finishes only once another thread has loaded "quick" meanwhile (bounded, so a
            // library that makes one clip at a time fails instead of hanging).
            if (quickDone.wait_for(std::chrono::seconds(5)) != std::future_status::ready) return nullptr;
        }
        return std::make_shared<AudioClip>(std::string(name), 8000, 1, std::vector<std::int16_t>{1});
    });
    // Declared last, so destroyed first: a future from std::async waits for its thread, and no
    // thread outlives the counter and promise it uses, even if an assertion leaves the test early.
    std::vector<std::future<std::shared_ptr<AudioClip>>> slow;
    for (int i = 0; i < 4; ++i) slow.push_back(std::async(std::launch::async, [] { return AudioClip::Load("slow"); }));
    while (slowMade == 0) std::this_thread::yield();
    // One thread is now inside the function making "slow". If this load had to queue behind it,
    // the wait there would time out and the slow clip would come back null.
    EXPECT_NE(AudioClip::Load("quick"), nullptr);
    quickLoaded.set_value();
    const auto first = slow[0].get();
    ASSERT_NE(first, nullptr);
    // Compares pointers, not samples: the other three loads must share the very same clip.
    for (std::size_t i = 1; i < slow.size(); ++i) EXPECT_EQ(slow[i].get(), first);
    EXPECT_EQ(slowMade, 1);
}

}  // namespace
