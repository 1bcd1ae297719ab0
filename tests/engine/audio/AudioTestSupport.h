#pragma once

// A world with a recording audio system and one sounding object, stepped in real time.

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tf_audio_test {

// A silent clip of an exact length: 1000 frames a second.
inline std::shared_ptr<engine::AudioClip> MakeClip(std::string name, float seconds) {
    return std::make_shared<engine::AudioClip>(
        std::move(name), 1000, 1, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000 + 0.5f)));
}

class AudioWorldTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsole(false); }
    void TearDown() override { engine::Log::SetConsole(true); }

    // Frames of dt real seconds until the given real time has passed.
    void Run(float seconds, float dt = 0.1f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) world.Step(dt);
    }
    std::vector<engine::RecordingAudioBackend::Event::Kind> Kinds() const {
        std::vector<engine::RecordingAudioBackend::Event::Kind> out;
        for (const auto& e : rec.events()) out.push_back(e.kind);
        return out;
    }

    engine::World world;
    engine::AudioSystem& audio =
        world.AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::RecordingAudioBackend>()));
    engine::RecordingAudioBackend& rec = *audio.recording();
    engine::Object& speaker = world.CreateObject("Speaker");
    engine::AudioSource& source = *speaker.AddComponent<engine::AudioSource>();
    std::shared_ptr<engine::AudioClip> beep = MakeClip("beep", 0.45f);
    std::shared_ptr<engine::AudioClip> boop = MakeClip("boop", 0.45f);
};

}  // namespace tf_audio_test
