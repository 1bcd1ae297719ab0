// Battle load per map, headless: the wall time from the Play press (the mission opened through
// the loading hook, as the mission panel's Play opens it) to the end of the battle's first frame
// (the scene built, its navigation mesh in place from the cache, the player and the first wave
// spawned). A warm-up load of each map first writes its navigation mesh caches. Ends with
// load_ms_<map>=<x>, the median of the runs of a Kill battle, for every battle map, and
// load_ms_Ashore_<map>=<x> for the Ashore battle, whose tanks bring their own navigation mesh.

#include "app/MissionRun.h"
#include "core/GameMgr.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "support/BenchWorld.h"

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
    Game() : game_("tf_load_bench", 1) { world_->Step(kFrame); }

    // Milliseconds from Play to the end of the battle's first frame.
    double LoadMs(int map, tf::GameMode mode = tf::GameMode::Kill) {
        const auto start = std::chrono::steady_clock::now();
        run_ = std::make_unique<tf::app::MissionRun>(*world_, map, mode, 1, false);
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
    // Declared first, so the mission run goes before the world it plays in.
    tf_bench::BenchWorld game_;
    engine::World* world_ = &game_.world();
    std::unique_ptr<tf::app::MissionRun> run_;
};

std::map<int, std::vector<double>> g_loads, g_ashoreLoads;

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

void BM_AshoreLoad(benchmark::State& state) {
    const int map = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Game game;
        const double ms = game.LoadMs(map, tf::GameMode::Ashore);
        state.SetIterationTime(ms / 1e3);
        g_ashoreLoads[map].push_back(ms);
    }
}
BENCHMARK(BM_AshoreLoad)->DenseRange(0, kMaps - 1)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The shipped navigation mesh cache is written by the first load of each map.
    for (int map = 0; map < kMaps; ++map) Game().LoadMs(map, tf::GameMode::Ashore);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n");
    for (const auto& [map, loads] : g_loads) std::printf("load_ms_%d=%.1f\n", map, Median(loads));
    for (const auto& [map, loads] : g_ashoreLoads) std::printf("load_ms_Ashore_%d=%.1f\n", map, Median(loads));
    benchmark::Shutdown();
    return 0;
}
