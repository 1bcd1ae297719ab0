// Battle load per map, headless: the wall time from the Play press (the mission opened through
// the loading hook, as the mission panel's Play opens it) to the end of the battle's first frame
// (the scene built, its navigation mesh in place from the cache, the player and the first wave
// spawned). A warm-up load of each map first writes its navigation mesh cache. Ends with
// load_ms_<map>=<x>, the median of the runs, for every battle map.

#include "app/Application.h"
#include "app/MatchWiring.h"
#include "app/MissionRun.h"
#include "core/GameMgr.h"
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

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaps = 4;

// The game from a fresh data folder, standing in its menu.
class Game {
public:
    Game() {
        engine::Log::SetConsole(false);
        dir_ = std::filesystem::temp_directory_path() / ("tf_load_bench_" + std::to_string(std::rand()));
        std::filesystem::create_directories(dir_);
        store_ = engine::io::PrefsStore::OpenIn(dir_);
        engine::io::PlayerPrefs::Use(store_.get());
        engine::Random::InitState(1);
        tf::app::RegisterAllComponents();
        tf::app::WireMatch();
        world_ = std::make_unique<engine::World>();
        content_ = std::make_unique<engine::ContentLibrary>(*world_, TF_CONTENT_DIR, TF_GENERATED_CONTENT_DIR);
        world_->SetSceneSource(content_.get());
        engine::Input::Reset();
        engine::Input::SetWindowSize({854, 480});
        engine::PhysicsWorld::Of(*world_);
        world_->AddSystem(engine::AudioSystem::CreateForRun(true));
        world_->AddSystem(std::make_unique<engine::UiSystem>(*world_));
        world_->AddSystem(std::make_unique<engine::InputSystem>());
        if (!world_->LoadSceneNow("Menu")) {
            std::fprintf(stderr, "the menu scene did not load\n");
            std::exit(1);
        }
        world_->Step(kFrame);
    }
    ~Game() {
        run_.reset();
        world_.reset();
        tf::PoolManager::Reset();
        content_.reset();
        engine::io::PlayerPrefs::Use(nullptr);
        store_.reset();
        std::filesystem::remove_all(dir_);
    }

    // Milliseconds from Play to the end of the battle's first frame.
    double LoadMs(int map) {
        const auto start = std::chrono::steady_clock::now();
        run_ = std::make_unique<tf::app::MissionRun>(*world_, map, tf::GameMode::Kill, 1, false);
        if (!run_->Start()) {
            std::fprintf(stderr, "the battle of map %d did not start\n", map);
            std::exit(1);
        }
        for (int frames = 0; !(tf::GameMgr::Instance && tf::GameMgr::Instance->gameControll); ++frames) {
            if (frames == 600) {
                std::fprintf(stderr, "the battle scene of map %d did not open\n", map);
                std::exit(1);
            }
            world_->Step(kFrame);
        }
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::io::PrefsStore> store_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::ContentLibrary> content_;
    std::unique_ptr<tf::app::MissionRun> run_;
};

std::map<int, std::vector<double>> g_loads;

void BM_BattleLoad(benchmark::State& state) {
    const int map = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Game game;
        const double ms = game.LoadMs(map);
        state.SetIterationTime(ms / 1e3);
        g_loads[map].push_back(ms);
    }
}
BENCHMARK(BM_BattleLoad)->DenseRange(0, kMaps - 1)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The shipped navigation mesh cache is written by the first load of each map.
    for (int map = 0; map < kMaps; ++map) Game().LoadMs(map);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n");
    for (const auto& [map, loads] : g_loads) std::printf("load_ms_%d=%.1f\n", map, Median(loads));
    benchmark::Shutdown();
    return 0;
}
