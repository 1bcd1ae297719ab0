// Level-10 battles on map 0, headless, with the bot on the touch screen: the CPU cost of a
// 60 Hz frame (game logic, the soldiers' minds, navigation, physics, UI layout; no drawing) as a
// Google Benchmark of Kill and as the median over one whole battle of each mode, the real-time
// factor of the Kill battle, and the bot's win rate over 20 seeds at levels 1, 5 and 10 per mode
// (a balance figure), and the heap allocations per frame of the Kill battle once it is warm,
// counted by the operator new of bench/support. Ends with the headline figures frame_ms=<x>
// (Kill), allocs_per_frame=<x> (Kill), realtime_factor=<x>, frame_ms_<mode>=<x> and
// allocs_per_frame_<mode>=<x> for every mode with a controller, and frame_ms_Ashore_level16=<x>
// (Ashore with its five tanks).
// --no_win_rates leaves out the win-rate table (hundreds of battles) for a quick look at the
// frame figures.

#include "app/MissionRun.h"
#include "core/GameMgr.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "support/AllocationCount.h"
#include "support/BenchWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Longer than the 120 s clock: every battle ends by then.
constexpr int kMaxFrames = 130 * 60;
constexpr int kSeeds = 20;
// Frames of a battle before allocations are counted: soldiers spawned, pools and lists grown.
constexpr int kWarmFrames = 600;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One run of the game from a fresh data folder: the menu, then the mission opened as the
// command line opens it, with the bot playing.
class Battle {
public:
    Battle(std::uint64_t seed, int level, tf::GameMode mode = tf::GameMode::Kill)
        : game_("tf_battle_bench_" + std::to_string(seed) + "_" + std::to_string(level) + "_" +
                    std::to_string(static_cast<int>(mode)),
                seed) {
        run_ = std::make_unique<tf::app::MissionRun>(*world_, 0, mode, level, true);
        if (!run_->Start()) {
            std::fprintf(stderr, "the battle did not start\n");
            std::exit(1);
        }
        // The measured frames are the battle's: the menu and the loading step come first.
        while (!tf::GameMgr::Instance && frames_ < 600) Frame();
        if (!tf::GameMgr::Instance) {
            std::fprintf(stderr, "the battle scene did not open\n");
            std::exit(1);
        }
    }

    // One frame; true while the result is not settled.
    bool Frame() {
        run_->BeforeFrame();
        world_->Step(kFrame);
        ++frames_;
        if (!result_) result_ = run_->ResultLine(true);
        return !result_;
    }
    bool ended() const { return result_.has_value(); }
    bool won() const { return result_ && result_->find("\"isWin\":true") != std::string::npos; }
    int frames() const { return frames_; }

private:
    // Declared first, so the mission run goes before the world it plays in.
    tf_bench::BenchWorld game_;
    engine::World* world_ = &game_.world();
    std::unique_ptr<tf::app::MissionRun> run_;
    std::optional<std::string> result_;
    int frames_ = 0;
};

void BM_BattleFrameLevel10(benchmark::State& state) {
    auto battle = std::make_unique<Battle>(1, 10);
    for (auto _ : state) {
        if (!battle->Frame() || battle->frames() >= kMaxFrames) {
            state.PauseTiming();
            // One world at a time: the old battle goes before the next is made.
            const auto seed = static_cast<std::uint64_t>(battle->frames());
            battle.reset();
            battle = std::make_unique<Battle>(seed, 10);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_BattleFrameLevel10)->Unit(benchmark::kMillisecond)->MinTime(2);

// The CPU of every frame of one whole battle, and its real-time factor.
struct BattleFrames {
    std::vector<double> cpu;
    double wall = 0;
    long long warmAllocations = 0;
    int warmFrames = 0;

    double AllocationsPerFrame() const {
        return warmFrames > 0 ? static_cast<double>(warmAllocations) / warmFrames : 0;
    }
    double Median() {
        std::nth_element(cpu.begin(), cpu.begin() + static_cast<long>(cpu.size() / 2), cpu.end());
        return cpu[cpu.size() / 2];
    }
    double Factor() const { return static_cast<double>(cpu.size()) * kFrame / wall; }
};

BattleFrames OneBattle(tf::GameMode mode, int level = 10) {
    BattleFrames out;
    out.cpu.reserve(kMaxFrames);
    Battle battle(1, level, mode);
    const int first = battle.frames();
    bool going = true;
    while (going && battle.frames() < kMaxFrames) {
        const bool warm = battle.frames() - first >= kWarmFrames;
        const long long allocationsBefore = tf_bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        const double before = ThreadCpuMs();
        going = battle.Frame();
        out.cpu.push_back(ThreadCpuMs() - before);
        out.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Frames of the fight only: the result screen's own start is no battle frame.
        if (warm && going) {
            out.warmAllocations += tf_bench::AllocationCount() - allocationsBefore;
            ++out.warmFrames;
        }
    }
    return out;
}

std::vector<tf::GameMode> PlayableModes() {
    std::vector<tf::GameMode> modes;
    for (int m = 0; m <= static_cast<int>(tf::GameMode::Ashore); ++m)
        if (tf::GameMgr::HasControll(static_cast<tf::GameMode>(m))) modes.push_back(static_cast<tf::GameMode>(m));
    return modes;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const bool winRates =
        std::none_of(argv + 1, argv + argc, [](const char* a) { return std::string(a) == "--no_win_rates"; });
    benchmark::RunSpecifiedBenchmarks();

    // One whole level-10 battle of each mode, frame by frame.
    const auto modes = PlayableModes();
    std::vector<double> medians, allocs;
    double factor = 0, allocsPerFrame = 0;
    for (tf::GameMode mode : modes) {
        BattleFrames frames = OneBattle(mode);
        double total = 0;
        for (double ms : frames.cpu) total += ms;
        std::printf("one %s battle: %zu frames, mean %.3f ms of CPU\n", tf::app::ModeName(mode), frames.cpu.size(),
                    total / static_cast<double>(frames.cpu.size()));
        if (mode == tf::GameMode::Kill) {
            factor = frames.Factor();
            allocsPerFrame = frames.AllocationsPerFrame();
        }
        medians.push_back(frames.Median());
        allocs.push_back(frames.AllocationsPerFrame());
    }
    // Ashore at level 16: five tanks to destroy, up to two at a time beside the soldiers.
    BattleFrames ashore16 = OneBattle(tf::GameMode::Ashore, 16);
    std::printf("one Ashore battle at level 16: %zu frames\n", ashore16.cpu.size());

    if (winRates) std::printf("\nbot win rate over %d seeds\nmode    level  won  ended  rate\n", kSeeds);
    for (tf::GameMode mode : winRates ? modes : std::vector<tf::GameMode>{})
        for (int level : {1, 5, 10}) {
            int won = 0, ended = 0;
            for (int seed = 1; seed <= kSeeds; ++seed) {
                Battle battle(static_cast<std::uint64_t>(seed), level, mode);
                while (battle.Frame() && battle.frames() < kMaxFrames) {
                }
                won += battle.won() ? 1 : 0;
                ended += battle.ended() ? 1 : 0;
            }
            std::printf("%-6s  %5d  %3d  %5d  %3.0f%%\n", tf::app::ModeName(mode), level, won, ended,
                        100.0 * won / kSeeds);
        }
    std::printf("\nframe_ms=%.3f\nallocs_per_frame=%.2f\nrealtime_factor=%.1f\n", medians.front(), allocsPerFrame,
                factor);
    for (std::size_t i = 0; i < modes.size(); ++i)
        std::printf("frame_ms_%s=%.3f\n", tf::app::ModeName(modes[i]), medians[i]);
    for (std::size_t i = 0; i < modes.size(); ++i)
        std::printf("allocs_per_frame_%s=%.2f\n", tf::app::ModeName(modes[i]), allocs[i]);
    std::printf("frame_ms_Ashore_level16=%.3f\n", ashore16.Median());
    benchmark::Shutdown();
    return 0;
}
