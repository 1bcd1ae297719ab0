/*
 * Checks which sound backend a run gets and then plays voices through the real OpenAL one.
 * Headless runs and runs where no device opens get the recording backend. The OpenAL tests use the
 * library's null output, and compare the voices the backend reports as playing with the calls made
 * on an AudioSource.
 */
#include "AudioTestSupport.h"

#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/audio/Synth.h"

#include <stdlib.h>

using namespace engine;
using namespace tf_audio_test;

namespace {

// OpenAL Soft's null output device lets the real backend run without a sound card. It is
// chosen before the library first starts (it reads the variable once); an explicit setting wins.
const bool kNullOutput = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

std::shared_ptr<AudioClip> Tone(std::string name, float seconds) {
    return synth::ToClip(std::move(name), synth::Tone(synth::Wave::Sine, 440, 440, seconds));
}

TEST(AudioSystemForRun, HeadlessRecords) {
    auto audio = AudioSystem::CreateForRun(true);
    ASSERT_NE(audio->recording(), nullptr);
    EXPECT_EQ(&audio->backend(), audio->recording());
}

TEST(AudioSystemForRun, FallsBackToRecordingWithOneLineWhenNoDeviceOpens) {
    Log::SetConsole(false);
    LogCapture log;
    auto audio = AudioSystem::CreateForRun(false, "no such device");
    Log::SetConsole(true);
    EXPECT_NE(audio->recording(), nullptr);
    // Exactly one entry, so repeated warnings for the same failure would fail the test.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Entries()[0].message,
              "No sound output device could be opened (\"no such device\"); the game runs silent");
}

class OpenAlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kNullOutput);
        Log::SetConsole(false);
        auto backend = OpenAlAudioBackend::TryOpen();
        ASSERT_NE(backend, nullptr) << "OpenAL Soft's null output device did not open";
        // The raw pointer is taken before ownership moves into the audio system, which the world
        // then owns. It stays valid as long as that system does.
        al = backend.get();
        audio = &world.AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
    }
    void TearDown() override { Log::SetConsole(true); }

    World world;
    AudioSystem* audio = nullptr;
    OpenAlAudioBackend* al = nullptr;
    // speaker and source are built from world, so world has to be declared before them.
    Object& speaker = world.CreateObject("Speaker");
    AudioSource& source = *speaker.AddComponent<AudioSource>();
};

TEST_F(OpenAlTest, PlaysStopsAndPausesRealVoices) {
    EXPECT_EQ(audio->recording(), nullptr);
    source.clip = Tone("music", 4);
    source.loop = true;
    source.spatialBlend = 1;
    source.Play();
    source.PlayOneShot(Tone("shot", 0.5f));
    world.Step(0.02f);
    EXPECT_EQ(al->playingVoices(), 2);

    audio->SetPaused(true);
    EXPECT_EQ(al->playingVoices(), 0);
    audio->SetPaused(false);
    EXPECT_EQ(al->playingVoices(), 2);

    source.mute = true;  // a muted voice goes on silently
    world.Step(0.02f);
    EXPECT_EQ(al->playingVoices(), 2);

    // Stop ends the one-shot as well as the looping clip, and no voice is left behind in the
    // system.
    source.Stop();
    EXPECT_EQ(al->playingVoices(), 0);
    EXPECT_EQ(audio->voiceCount(), 0u);
}

TEST_F(OpenAlTest, AStereoFileClipAndADestroyedObject) {
    // 44100 samples over two channels at 22050 Hz last one second. The clip is therefore far from
    // finished after the 0.02 second step, and the voice ends because its object was destroyed.
    source.clip = std::make_shared<AudioClip>("stereo", 22050, 2, std::vector<std::int16_t>(44100, 1000));
    source.Play();
    EXPECT_EQ(al->playingVoices(), 1);
    world.Destroy(speaker);
    world.Step(0.02f);
    EXPECT_EQ(al->playingVoices(), 0);
}

}  // namespace
