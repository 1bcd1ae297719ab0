#pragma once

// The game as a benchmark starts it: a fresh data folder of its own, the components registered,
// the real content, and a first scene loaded headless ("Menu" as the game starts, or one that
// the benchmark plays directly). Removes the folder when it goes.

#include "app/Application.h"
#include "app/MatchWiring.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/PrefsStore.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"
#include "world/PoolManager.h"

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace tf_bench {

// Whether the world runs the sound system as the game does headless (the recording backend).
enum class Sound { On, Off };

class BenchWorld {
public:
    // `name` begins the folder's name; `seed` starts the random source.
    BenchWorld(const std::string& name, std::uint64_t seed, const std::string& scene = "Menu",
               Sound sound = Sound::On) {
        engine::Log::SetConsole(false);
        dir_ = FreshFolder(name);
        store_ = engine::io::PrefsStore::OpenIn(dir_);
        engine::io::PlayerPrefs::Use(store_.get());
        engine::Random::InitState(seed);
        tf::app::RegisterAllComponents();
        tf::app::WireMatch();
        world_ = std::make_unique<engine::World>();
        content_ = std::make_unique<engine::ContentLibrary>(*world_, TF_CONTENT_DIR, TF_GENERATED_CONTENT_DIR);
        world_->SetSceneSource(content_.get());
        engine::Input::Reset();
        engine::Input::SetWindowSize({854, 480});
        engine::PhysicsWorld::Of(*world_);
        if (sound == Sound::On) world_->AddSystem(engine::AudioSystem::CreateForRun(true));
        world_->AddSystem(std::make_unique<engine::UiSystem>(*world_));
        world_->AddSystem(std::make_unique<engine::InputSystem>());
        if (!world_->LoadSceneNow(scene)) {
            std::fprintf(stderr, "the scene \"%s\" did not load\n", scene.c_str());
            std::exit(1);
        }
    }
    ~BenchWorld() {
        world_.reset();
        tf::PoolManager::Reset();
        content_.reset();
        engine::io::PlayerPrefs::Use(nullptr);
        store_.reset();
        std::filesystem::remove_all(dir_);
    }
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    engine::World& world() { return *world_; }

private:
    // mkdtemp makes the name unique: benchmarks run at the same time never share a folder, nor
    // remove one another's.
    static std::filesystem::path FreshFolder(const std::string& name) {
        std::string pattern = (std::filesystem::temp_directory_path() / (name + "_XXXXXX")).string();
        if (!mkdtemp(pattern.data())) {
            std::perror(pattern.c_str());
            std::exit(1);
        }
        return pattern;
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::io::PrefsStore> store_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::ContentLibrary> content_;
};

}  // namespace tf_bench
