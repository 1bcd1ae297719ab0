/*
 * Checks the built-in synthesized sounds: that the set of names is exact, that the clips are
 * audible and distinct, and that synthesis is repeatable. The fixture registers the sounds before
 * each test, because the tests then load clips by bare name through AudioClip.
 */
#include "world/GameSounds.h"

#include "engine/audio/AudioClip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using engine::AudioClip;

namespace tf {
namespace {

class GameSounds : public ::testing::Test {
protected:
    void SetUp() override { sounds::UseAsBuiltIns(); }
};

TEST_F(GameSounds, EveryNameTheGameUsesIsBuiltIn) {
    std::vector<std::string> expected = {
        "BGM",        "GameStart",   "GameOver",        "buttonClick",           "FollowMe",      "HeadShoot",
        "pain_small", "heartbeat",   "reload_magazine", "reload_magazine_empty", "reload_start",  "reload_insert",
        "reload_end", "weapon_draw", "weapon_hide",     "grenade_pin",           "grenade_throw", "explosion"};
    for (int v = 0; v < 5; ++v) expected.push_back("Enemy Die" + std::to_string(v));
    for (auto w : {"Pistol", "Rifle", "SMG", "Shotgun", "Sniper", "MachineGun"})
        expected.push_back(std::string(w) + "_shot");
    for (auto s : {"Default", "Concrete", "Dirt", "Glass", "Metal", "Water", "Wood"}) {
        for (int v = 0; v < sounds::kFootstepVariants; ++v)
            expected.push_back("footstep_" + std::string(s) + "_" + std::to_string(v));
        expected.push_back("impact_" + std::string(s));
    }
    // Blood has an impact but no footsteps, so it stays out of the surface loop.
    expected.push_back("impact_Blood");
    // The match is exact apart from order, so a sound added to or dropped from the built-ins must
    // be changed in this list too.
    EXPECT_THAT(sounds::AllNames(), ::testing::UnorderedElementsAreArray(expected));
}

TEST_F(GameSounds, EveryClipLoadsNonEmptyAndDistinctAndIsCached) {
    std::set<std::vector<std::int16_t>> seen;
    for (const std::string& name : sounds::AllNames()) {
        SCOPED_TRACE(name);
        auto clip = AudioClip::Load(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        // Equal pointers, not just equal samples, show that the second load came from the cache.
        EXPECT_EQ(AudioClip::Load(name), clip);
        EXPECT_GT(clip->length(), 0.02f);
        EXPECT_LT(clip->length(), 8.0f);
        const auto& pcm = clip->samples();
        // Picks the sample of greatest magnitude, so a negative peak counts too. Taking int
        // parameters keeps abs of -32768 in range.
        const auto loudest =
            *std::max_element(pcm.begin(), pcm.end(), [](int a, int b) { return std::abs(a) < std::abs(b); });
        EXPECT_GT(std::abs(loudest), 20000) << "the clip is too quiet";
        // The set compares whole sample vectors; a failed insert means an earlier name gave
        // identical audio.
        EXPECT_TRUE(seen.insert(pcm).second) << "the same samples as another clip";
    }
}

TEST_F(GameSounds, SynthesisIsTheSameEveryTime) {
    for (const char* name : {"BGM", "footstep_Dirt_2", "Enemy Die3"}) {
        auto a = sounds::Synthesize(name);
        auto b = sounds::Synthesize(name);
        ASSERT_NE(a, nullptr);
        // Compares the samples, since the two calls may give separate clips. Noise that carried
        // state from one call to the next would fail here.
        EXPECT_EQ(a->samples(), b->samples()) << name;
    }
    EXPECT_EQ(sounds::Synthesize("no such sound"), nullptr);
}

TEST_F(GameSounds, MusicLoopsForSeveralSecondsWithoutASeam) {
    auto bgm = AudioClip::Load("BGM");
    EXPECT_GT(bgm->length(), 3.0f);
    // The end runs into the start quietly: no click when the loop wraps.
    const auto& pcm = bgm->samples();
    // Under a twentieth of the 16-bit range of 65536 steps.
    EXPECT_LT(std::abs(pcm.back() - pcm.front()), 3000);
}

}  // namespace
}  // namespace tf
