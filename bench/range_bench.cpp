// The firing range with the player holding fire on an automatic rifle: tracers, bullet marks,
// casings and muzzle smoke in flight, the targets falling and rising. Measures the cost of a
// headless frame (physics, game code, UI layout; no drawing) and the heap allocations per
// frame in that steady state, counted by the operator new of bench/support. Ends with the
// headline figures frame_ms=<x> and allocs_per_frame=<x>.

#include "engine/core/World.h"
#include "player/WeaponBehaviour.h"
#include "player/WeaponsManager.h"
#include "support/AllocationCount.h"
#include "support/BenchWorld.h"
#include "ui/TouchRotate.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Longer than a bullet mark's 90 s, so that every pool has cycled once.
constexpr int kWarmFrames = 100 * 60;
constexpr int kMeasuredFrames = 1200;

// The range, loaded once, with fire held from the start.
class Range {
public:
    Range() {
        for (int i = 0; i < 60; ++i) world_.Step(kFrame);
        tf::WeaponBehaviour* gun =
            tf::WeaponsManager::Instance ? tf::WeaponsManager::Instance->CurrentWeapon() : nullptr;
        if (!gun || gun->fireMode != tf::FireMode::Auto || !tf::TouchRotate::Instance) {
            std::fprintf(stderr, "the range has no automatic rifle in hand\n");
            std::exit(1);
        }
        gun->infiniteAmmo = true;
        tf::TouchRotate::Instance->isShoot = true;
        for (int i = 0; i < kWarmFrames; ++i) world_.Step(kFrame);
    }
    void Frame() { world_.Step(kFrame); }

private:
    // No sound system: the figures are those of physics, game code and UI layout.
    tf_bench::BenchWorld game_{"tf_range_bench", 1, "range", tf_bench::Sound::Off};
    engine::World& world_ = game_.world();
};

// Made on first use and gone before main returns: a world that outlived main would free its
// routines into the thread's storage for them, which is gone by then.
std::optional<Range> g_range;

Range& TheRange() {
    if (!g_range) g_range.emplace();
    return *g_range;
}

void BM_RangeFrameHoldingFire(benchmark::State& state) {
    Range& range = TheRange();
    for (auto _ : state) range.Frame();
}
BENCHMARK(BM_RangeFrameHoldingFire)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Range& range = TheRange();
    const long long before = tf_bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kMeasuredFrames; ++i) range.Frame();
    const auto end = std::chrono::steady_clock::now();
    const long long allocations = tf_bench::AllocationCount() - before;
    const double ms = std::chrono::duration<double, std::milli>(end - start).count() / kMeasuredFrames;
    std::printf("frame_ms=%.3f\n", ms);
    std::printf("allocs_per_frame=%.2f\n", static_cast<double>(allocations) / kMeasuredFrames);
    g_range.reset();
    benchmark::Shutdown();
    return 0;
}
