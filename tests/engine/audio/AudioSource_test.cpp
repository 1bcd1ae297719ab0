/*
 * Tests how an audio source turns calls and field values into voices, using a backend that records
 * instead of sounding. A test sets fields, calls Play, PlayOneShot or Stop, steps the world, and
 * then reads the event list or the voices still held. Starting a voice and cutting it off leave
 * events, while a voice that runs out simply disappears. The fixture tests share one source on an
 * object named "Speaker" and two clips of 0.45 s. The last two tests build their own set-up: a
 * world without an audio system, and components loaded from JSON.
 */
#include "AudioTestSupport.h"

#include "engine/core/ComponentRegistry.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace tf_audio_test;
using Kind = RecordingAudioBackend::Event::Kind;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class AudioSourceTest : public AudioWorldTest {};

TEST_F(AudioSourceTest, PlayRecordsAndRestartsFromTheStart) {
    source.clip = beep;
    source.volume = 0.5f;
    source.Play();
    Run(0.2f);
    EXPECT_NEAR(source.time(), 0.2f, 1e-4);

    // The clip is swapped while the first one still sounds. The Stop event therefore names beep,
    // the voice being cut off, and comes before the Play of boop.
    source.clip = boop;
    source.Play();
    EXPECT_FLOAT_EQ(source.time(), 0);
    EXPECT_THAT(Kinds(), ElementsAre(Kind::Play, Kind::Stop, Kind::Play));
    const auto& first = rec.events()[0];
    EXPECT_EQ(first.source, "Speaker");
    EXPECT_EQ(first.clip, "beep");
    EXPECT_FLOAT_EQ(first.volume, 0.5f);
    EXPECT_EQ(rec.events()[1].clip, "beep");
    EXPECT_EQ(rec.events()[2].clip, "boop");
    // Events carry the elapsed time: two steps of 0.1 s ran before the second Play.
    EXPECT_NEAR(rec.events()[2].time, 0.2, 1e-6);
    EXPECT_THAT(rec.Audible("Speaker"), ElementsAre("boop"));
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndThePlayVoice) {
    source.clip = beep;
    source.Play();
    source.PlayOneShot(boop, 0.5f);
    source.PlayOneShot(boop);
    source.Play();  // restarts only its own voice
    EXPECT_THAT(Kinds(), ElementsAre(Kind::Play, Kind::OneShot, Kind::OneShot, Kind::Stop, Kind::Play));
    EXPECT_FLOAT_EQ(rec.events()[1].volume, 0.5f);
    // Voices are listed in the order they started, so the restarted beep has moved behind both
    // one-shots.
    EXPECT_THAT(rec.Audible("Speaker"), ElementsAre("boop", "boop", "beep"));
    EXPECT_EQ(audio.voiceCount(), 3u);
}

TEST_F(AudioSourceTest, StopEndsThePlayVoiceAndTheOneShots) {
    source.clip = beep;
    source.Play();
    source.PlayOneShot(boop);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0);
    // One Stop event for each voice cut off, hence two from a single call.
    EXPECT_THAT(Kinds(), ElementsAre(Kind::Play, Kind::OneShot, Kind::Stop, Kind::Stop));
    EXPECT_THAT(rec.voices(), IsEmpty());
    source.Stop();  // nothing left to cut off
    EXPECT_EQ(rec.events().size(), 4u);
}

TEST_F(AudioSourceTest, MuteIsRecordedAndAppliedToPlayingVoicesLive) {
    source.clip = beep;
    source.loop = true;
    source.mute = true;
    source.Play();
    EXPECT_TRUE(rec.events().back().muted);
    EXPECT_TRUE(rec.events().back().loop);
    EXPECT_THAT(rec.Audible("Speaker"), IsEmpty());
    EXPECT_TRUE(source.isPlaying());  // a muted source keeps running silently

    source.mute = false;
    source.PlayOneShot(boop);
    // The step hands the changed field to voices that already play: beep started muted and becomes
    // audible here.
    world.Step(0.1f);
    EXPECT_THAT(rec.Audible("Speaker"), ElementsAre("beep", "boop"));

    source.mute = true;
    world.Step(0.1f);
    EXPECT_THAT(rec.Audible("Speaker"), IsEmpty());
    // boop has played 0.2 of its 0.45 s, so both voices are still held and merely silent.
    EXPECT_EQ(rec.voices().size(), 2u);
    for (const auto& v : rec.voices()) EXPECT_TRUE(v.settings.muted);
}

// How long the Play voice of a 0.45 s clip sounds, in real time.
struct EndCase {
    const char* name;
    float pitch;
    float timeScale;
    float playingAt;  // still playing after this many real seconds
    float endedAt;    // over after this many
};

class PlayEndTest : public AudioWorldTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PlayEndTest, NonLoopingClipEndsAfterItsLengthInRealTime) {
    const EndCase& c = GetParam();
    world.clock().timeScale = c.timeScale;
    source.clip = beep;
    source.pitch = c.pitch;
    source.Play();
    // This clip is 0.45 s long too. That it is gone after 0.3 s in the double pitch case shows
    // that one-shots follow the source's pitch.
    source.PlayOneShot(boop);
    Run(c.playingAt);
    EXPECT_TRUE(source.isPlaying());
    // The time is the position inside the clip, not the real time passed: 0.2 s at pitch 2 gives
    // 0.4.
    EXPECT_NEAR(source.time(), c.playingAt * c.pitch, 1e-4);
    Run(c.endedAt - c.playingAt);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0);
    // Both voices ran their course: released, not cut off.
    EXPECT_THAT(rec.voices(), IsEmpty());
    EXPECT_THAT(Kinds(), ElementsAre(Kind::Play, Kind::OneShot));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayEndTest,
                         ::testing::Values(EndCase{"Normal", 1, 1, 0.4f, 0.5f}, EndCase{"GamePaused", 1, 0, 0.4f, 0.5f},
                                           EndCase{"SlowMotion", 1, 0.25f, 0.4f, 0.5f},
                                           EndCase{"DoublePitch", 2, 1, 0.2f, 0.3f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AudioSourceTest, LoopingClipWrapsAndEndsAtTheCycleEndOnceLoopIsTurnedOff) {
    source.clip = beep;
    source.loop = true;
    source.Play();
    Run(1.0f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.1f, 1e-4);  // 1.0 s into a 0.45 s loop
    // The cycle under way still runs out. From 0.1 the position reaches 0.4 after 0.3 s, inside
    // the clip, and the next step passes the end at 0.45.
    source.loop = false;
    Run(0.3f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(rec.voices().front().settings.loop == false);
    Run(0.1f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_THAT(rec.voices(), IsEmpty());
}

TEST_F(AudioSourceTest, DestroyingTheObjectOrTheSourceStopsItsVoices) {
    source.clip = beep;
    source.loop = true;
    source.Play();
    source.PlayOneShot(boop);
    Object& other = world.CreateObject("Other");
    auto& second = *other.AddComponent<AudioSource>();
    second.clip = boop;
    second.loop = true;
    second.Play();

    world.Destroy(speaker);
    // Destruction is carried out during the step. Only 0.1 s passes, so the one-shot cannot have
    // run out by itself; it is gone because its object is.
    world.Step(0.1f);
    ASSERT_EQ(rec.voices().size(), 1u);
    EXPECT_EQ(rec.voices().front().source, "Other");
    EXPECT_EQ(audio.voiceCount(), 1u);

    // Destroys only the component this time; the object "Other" stays in the world.
    world.Destroy(second);
    world.Step(0.1f);
    EXPECT_THAT(rec.voices(), IsEmpty());
    EXPECT_EQ(audio.voiceCount(), 0u);
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsItAndADisabledSourcePlaysNothing) {
    source.clip = beep;
    source.Play();
    // Takes effect at once: the voice is gone without a step in between.
    speaker.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_THAT(rec.voices(), IsEmpty());

    LogCapture log;
    source.Play();
    source.PlayOneShot(boop);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_THAT(rec.voices(), IsEmpty());
    // One message for Play and one for PlayOneShot.
    EXPECT_EQ(log.Count("Can not play a disabled audio source on \"Speaker\""), 2);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWheneverTheSourceIsEnabled) {
    Object& radio = world.CreateObject("Radio");
    // Switched off before the source is added, so that its fields can be set before it is first
    // enabled.
    radio.SetActive(false);
    auto& music = *radio.AddComponent<AudioSource>();
    music.clip = beep;
    music.loop = true;
    music.playOnAwake = true;
    EXPECT_FALSE(music.isPlaying());
    radio.SetActive(true);
    EXPECT_TRUE(music.isPlaying());
    // Disabling cuts the voice off and enabling starts a new one, so playOnAwake counts for each
    // enabling and not just the first.
    music.SetEnabled(false);
    music.SetEnabled(true);
    EXPECT_THAT(Kinds(), ElementsAre(Kind::Play, Kind::Stop, Kind::Play));
}

TEST_F(AudioSourceTest, NullClipsPlayNothing) {
    source.clip = beep;
    source.Play();
    source.clip = nullptr;
    source.Play();  // stops what played, starts nothing
    source.PlayOneShot(nullptr);
    EXPECT_FALSE(source.isPlaying());
    // Neither null call adds an event of its own; the Stop belongs to beep.
    EXPECT_THAT(Kinds(), ElementsAre(Kind::Play, Kind::Stop));
}

TEST_F(AudioSourceTest, PositionalSoundFollowsItsObjectAsHeardFromTheListener) {
    Object& camera = world.CreateObject("Camera");
    camera.AddComponent<AudioListener>();
    camera.transform().SetPosition({10, 0, 0});
    // The turn carries the camera's forward axis from +Z to world +X and its right axis from +X to
    // world -Z. Voice positions below are in these camera axes: x right, y up, z ahead.
    camera.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), Vector3{0, 1, 0}));  // facing +X

    source.clip = beep;
    source.loop = true;
    source.spatialBlend = 1;
    source.minDistance = 2;
    source.maxDistance = 40;
    source.Play();
    Object& radio = world.CreateObject("Radio");
    auto& flat = *radio.AddComponent<AudioSource>();
    flat.clip = boop;
    flat.loop = true;
    flat.Play();
    radio.transform().SetPosition({50, 0, 0});

    speaker.transform().SetPosition({15, 0, 0});  // 5 ahead of the listener
    world.Step(0.1f);
    // Both clips loop, so no voice ends while this pointer is in use.
    const auto* heard = rec.Find(rec.voices()[0].id);
    EXPECT_NEAR(heard->settings.position.x, 0, 1e-4);
    EXPECT_NEAR(heard->settings.position.z, 5, 1e-4);
    EXPECT_FLOAT_EQ(heard->settings.minDistance, 2);
    EXPECT_FLOAT_EQ(heard->settings.maxDistance, 40);

    // The offset from the camera is (0, 2, -3); world -Z is its right, which gives (3, 2, 0).
    speaker.transform().SetPosition({10, 2, -3});  // moves to the listener's right, above
    world.Step(0.1f);
    EXPECT_NEAR(heard->settings.position.x, 3, 1e-4);
    EXPECT_NEAR(heard->settings.position.y, 2, 1e-4);
    EXPECT_NEAR(heard->settings.position.z, 0, 1e-4);

    // Half the blend halves the offset: 3 becomes 1.5.
    source.spatialBlend = 0.5f;  // half way to screen-level: pulled toward the listener
    world.Step(0.1f);
    EXPECT_NEAR(heard->settings.position.x, 1.5f, 1e-4);

    const auto* screen = rec.Find(rec.voices()[1].id);
    // The radio stands 40 units ahead of the camera, but with spatialBlend left at its default the
    // distance has no effect.
    EXPECT_EQ(screen->settings.position, Vector3(0, 0, 0));  // 2D sound stays on the listener
}

TEST_F(AudioSourceTest, PausingHoldsEveryVoiceAndItsClock) {
    source.clip = beep;
    source.Play();
    source.PlayOneShot(boop);
    Run(0.2f);
    audio.SetPaused(true);
    EXPECT_TRUE(rec.paused());
    // Longer than the clip, so without the hold both voices would be over. Afterwards 0.2 goes on
    // to 0.4, and one more step passes the end at 0.45.
    Run(1.0f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2f, 1e-4);
    EXPECT_EQ(rec.voices().size(), 2u);
    audio.SetPaused(false);
    Run(0.2f);
    EXPECT_NEAR(source.time(), 0.4f, 1e-4);
    Run(0.1f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_THAT(rec.voices(), IsEmpty());
}

TEST(AudioSourceWithoutSystem, KeepsItsStateSoThatGameLogicCanBeTested) {
    World world;
    auto& source = *world.CreateObject("Speaker").AddComponent<AudioSource>();
    source.clip = MakeClip("beep", 0.45f);
    source.Play();
    source.PlayOneShot(source.clip);
    // This world has no audio system, yet playing state and time must still advance: 0.3 s lies
    // inside the 0.45 s clip, 0.6 s beyond it.
    world.Step(0.3f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.3f, 1e-4);
    world.Step(0.3f);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioComponents, LoadFromContentByNameWithClipsByName) {
    // Must come before the lookups below, which find a component type by its registered name.
    RegisterAudioComponents();
    // A built-in clip stands in for the game's sounds.
    AudioClip::SetBuiltIns([](std::string_view name) {
        return name == "BGM" ? std::make_shared<AudioClip>("BGM", 8000, 1, std::vector<std::int16_t>(800)) : nullptr;
    });
    const ComponentType* type = ComponentRegistry::Global().Find("AudioSource");
    ASSERT_NE(type, nullptr);
    ASSERT_NE(ComponentRegistry::Global().Find("AudioListener"), nullptr);

    auto made = type->create();
    LoadContext ok{"scenes/Menu.json", {}, {}, {}, {}};
    ASSERT_TRUE(
        type->load(Json::parse(R"({"clip": "BGM", "loop": true, "volume": 0.4, "spatialBlend": 1})"), *made, ok));
    // The cast holds because the object was created by the type registered as "AudioSource".
    const auto& loaded = static_cast<const AudioSource&>(*made);
    ASSERT_NE(loaded.clip, nullptr);
    EXPECT_EQ(loaded.clip->name(), "BGM");
    EXPECT_TRUE(loaded.loop);
    EXPECT_FLOAT_EQ(loaded.volume, 0.4f);
    // Saving writes the clip back as its name, the same form that loading reads.
    EXPECT_EQ(type->save(*made)["clip"], "BGM");

    LoadContext bad{"scenes/Menu.json", {}, {}, {}, {}};
    // An unknown clip name makes the load fail and adds one error to the context, instead of
    // quietly leaving the source without a clip.
    EXPECT_FALSE(type->load(Json::parse(R"({"clip": "no such sound"})"), *made, bad));
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_NE(bad.errors[0].find("missing resource \"no such sound\""), std::string::npos);
    // No fixture does this here, so the test removes its function itself for the sake of the tests
    // after it.
    AudioClip::SetBuiltIns(nullptr);
}

}  // namespace
