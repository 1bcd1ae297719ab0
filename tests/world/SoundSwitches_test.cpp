#include "core/Set.h"
#include "engine/ui/Button.h"
#include "player/WeaponBehaviour.h"
#include "player/WeaponsManager.h"
#include "support/MatchTestSupport.h"
#include "ui/PausePanel.h"
#include "ui/TouchRotate.h"
#include "world/AudioSourceManager.h"

#include <string>

namespace tf::testing {
namespace {

bool IsMusic(const std::string& clip) { return clip == "BGM" || clip == "GameStart"; }

// A battle with every kind of sound going: the player's weapon, the player hurt, a soldier's
// death cry and gunfire, the interface's clicks and the music.
class SoundSwitchesTest : public BattleFixture {
protected:
    void Start(bool soundMutedBefore = false) {
        SetProxy::Instance->SoundMute(soundMutedBefore);
        SetProxy::Instance->SetButtonSound();
        StartBattle(3);
        Invulnerable();
        Frames(30);
    }
    void MakeNoise() {
        TouchRotate::Instance->isShoot = true;
        playerHealth().BulletDamage(5, {0, 0, 1});
        AudioSourceManager::Instance->PlayButtonSound("buttonClick");
        AudioSourceManager::Instance->PlayGameSound("HeadShoot");
        auto enemies = Enemies();
        ASSERT_GE(enemies.size(), 2u);
        Kill(*enemies[0]);
        // The living come for the player and shoot.
        Shoot(*enemies[1], 1);
        Frames(20);
        TouchRotate::Instance->isShoot = false;
    }
    // Voices that can be heard now, music and effects apart.
    void Audible(int& music, int& effects) const {
        music = effects = 0;
        for (const auto& v : audio->recording()->voices())
            if (!v.settings.muted && v.settings.volume > 0) ++(IsMusic(v.clip) ? music : effects);
    }
    void Toggle(bool sound) {
        PausePanel& pause = *PausePanel::Instance;
        (sound ? pause.btnSound : pause.btnMusic)->onClick.Invoke();
        Frames(1);
    }
};

TEST_F(SoundSwitchesTest, EverySourceInTheBattleFollowsTheSoundAndMusicSwitches) {
    Start();
    PausePanel::Instance->Show();
    Toggle(true);
    ASSERT_TRUE(SetProxy::Instance->SoundMute());
    audio->recording()->Clear();
    MakeNoise();
    int music = 0, effects = 0;
    Audible(music, effects);
    EXPECT_EQ(effects, 0);
    EXPECT_GT(music, 0);
    // Something was played meanwhile, silently.
    EXPECT_FALSE(audio->recording()->events().empty());

    Toggle(false);
    Audible(music, effects);
    EXPECT_EQ(music, 0);
    EXPECT_EQ(effects, 0);

    Toggle(true);
    Toggle(false);
    MakeNoise();
    Audible(music, effects);
    EXPECT_GT(effects, 0);
    EXPECT_GT(music, 0);
}

// Turned off in the menu, the sound stays off through the battle; turned on there, it is
// heard from every source again.
TEST_F(SoundSwitchesTest, MutedInTheMenuSilentInTheBattleAndUnmutedThereEverywhere) {
    Start(/*soundMutedBefore=*/true);
    MakeNoise();
    int music = 0, effects = 0;
    Audible(music, effects);
    EXPECT_EQ(effects, 0);

    PausePanel::Instance->Show();
    Toggle(true);
    ASSERT_FALSE(SetProxy::Instance->SoundMute());
    audio->recording()->Clear();
    MakeNoise();
    // The screen-level source outside the registry too.
    int clicks = 0;
    for (const auto& e : audio->recording()->events())
        if (e.clip == "buttonClick" && !e.muted) ++clicks;
    EXPECT_GE(clicks, 1);
    Audible(music, effects);
    EXPECT_GT(effects, 1);
}

}  // namespace
}  // namespace tf::testing
