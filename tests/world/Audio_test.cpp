/*
 * Plays music, effects and player sounds into a recording backend and checks which clips start,
 * overlap or stay silent. SetUp adds the audio system before it loads the menu scene, and then
 * takes the AudioSourceManager from its Instance. The tests clear the recording just before the
 * step they care about, so that earlier sounds do not count. Where a mute setting is changed
 * through SetProxy, a second call applies it to the sources.
 */
#include "core/GameRoot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "support/GameFixture.h"
#include "world/AudioSourceManager.h"
#include "world/Other.h"
#include "world/PlayerAudioManager.h"

namespace tf {
namespace {

class AudioTest : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        audio = &world->AddSystem(engine::AudioSystem::CreateForRun(true));
        ASSERT_TRUE(world->LoadSceneNow("Menu"));
        manager = AudioSourceManager::Instance.Get();
        ASSERT_NE(manager, nullptr);
    }
    // Relies on recording() being non-null for the system that SetUp creates.
    engine::RecordingAudioBackend& rec() { return *audio->recording(); }
    engine::AudioSystem* audio = nullptr;
    AudioSourceManager* manager = nullptr;
};

TEST_F(AudioTest, InitMakesThreeSourcesAndTheRegistry) {
    ASSERT_TRUE(manager->BgmAudioSource && manager->ButtonAudioSoure && manager->GameSoundSource);
    EXPECT_TRUE(manager->BgmAudioSource->loop);
    EXPECT_FALSE(manager->GameSoundSource->loop);
    EXPECT_EQ(manager->audioSources.size(), 2u);
    EXPECT_EQ(manager->audioSources[0], manager->ButtonAudioSoure);
    for (const char* name : {Other::BGM, Other::GameStart, Other::GameOver, Other::buttonClick, Other::FollowMe,
                             Other::HeadShoot, Other::pain_small, "Enemy Die0", "Enemy Die4"})
        EXPECT_TRUE(manager->SoundsDict.contains(name)) << name;
    // This source is already in the list, so adding it again must not lengthen it.
    manager->AddSource(manager->ButtonAudioSoure);
    EXPECT_EQ(manager->audioSources.size(), 2u);
}

TEST_F(AudioTest, MutedMusicKeepsItsClipUntilUnmuted) {
    manager->PlayBackGroundMusic(Other::BGM);
    // Muted on the source itself, without touching the setting. The next request for another clip
    // then leaves BGM in place.
    manager->BgmAudioSource->mute = true;
    manager->PlayBackGroundMusic(Other::GameStart);
    EXPECT_EQ(manager->BgmAudioSource->clip->name(), "BGM");
    SetProxy::Instance->MusicMute(false);
    SetProxy::Instance->SetBackGroundMusic();
    rec().Clear();
    // The clip is the one already set, yet it must start anew: the last event is a Play and the
    // time is back at 0.
    manager->PlayBackGroundMusic(Other::BGM);
    ASSERT_FALSE(rec().events().empty());
    EXPECT_EQ(rec().events().back().kind, engine::RecordingAudioBackend::Event::Play);
    EXPECT_EQ(rec().events().back().clip, "BGM");
    EXPECT_FLOAT_EQ(manager->BgmAudioSource->time(), 0.0f);
}

TEST_F(AudioTest, MutedSoundPlaysNothingOnAnyEffectCall) {
    SetProxy::Instance->SoundMute(true);
    SetProxy::Instance->SetButtonSound();
    rec().Clear();
    // A source that does not belong to the manager, to show that PlayAudio obeys the mute for
    // foreign sources as well.
    auto& other = *world->CreateObject("enemy").AddComponent<engine::AudioSource>();
    manager->PlayGameSound(Other::GameOver);
    manager->PlayButtonSound(Other::buttonClick);
    manager->PlayAudio(other, "Enemy Die2");
    EXPECT_TRUE(rec().events().empty());
}

TEST_F(AudioTest, ButtonAndGameSoundsDoNotCutEachOff) {
    manager->PlayGameSound(Other::GameOver);
    manager->PlayButtonSound(Other::buttonClick);
    EXPECT_TRUE(manager->ButtonAudioSoure->isPlaying());
    // The sources work crosswise to their names: PlayGameSound uses ButtonAudioSoure and
    // PlayButtonSound uses GameSoundSource. Having one each is what lets GameOver play on under
    // the click.
    EXPECT_EQ(manager->ButtonAudioSoure->clip->name(), "GameOver");
    EXPECT_EQ(manager->GameSoundSource->clip->name(), "buttonClick");
    rec().Clear();
    manager->PlayButtonSound("no such clip");
    EXPECT_TRUE(rec().events().empty());
}

TEST_F(AudioTest, PlayerSourcesOverlapShotsAndRestartReloads) {
    auto& player = world->CreateObject("Player");
    // The object's name matters, since Audible looks up the sounds of a source by it.
    auto source = [&](const char* name) {
        auto& o = world->CreateObject(name, &player);
        return engine::Handle<engine::AudioSource>(o.AddComponent<engine::AudioSource>());
    };
    // Kept out of the world until its three sources are set, so that they are in place when Adopt
    // brings it in.
    auto detached = world->CreateDetached("Sounds");
    auto* pam = detached->AddComponent<PlayerAudioManager>();
    pam->weaponFarSource = source("far");
    pam->weaponNearSource = source("near");
    pam->heartSource = source("heart");
    // Ownership moves to the world and detached must not be used afterwards; the component is
    // reached through pam.
    world->Adopt(std::move(detached), &player);
    EXPECT_TRUE(pam->heartSource->loop);

    auto shot = engine::AudioClip::Load("HeadShoot");
    rec().Clear();
    // Shots on the far source overlap, so two are heard, while a second reload on the near source
    // replaces the first.
    pam->PlayShot(shot, 0.8f);
    pam->PlayShot(shot, 0.8f);
    EXPECT_EQ(rec().Audible("far").size(), 2u);
    pam->PlayReload(shot, 1);
    pam->PlayReload(shot, 1);
    EXPECT_EQ(rec().Audible("near").size(), 1u);
    pam->StopReload();
    EXPECT_TRUE(rec().Audible("near").empty());
}

}  // namespace
}  // namespace tf
