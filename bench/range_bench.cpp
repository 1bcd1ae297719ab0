// The firing range with the player holding fire on an automatic rifle: tracers, bullet marks,
// casings and muzzle smoke in flight, the targets falling and rising. Measures the cost of a
// headless frame (physics, game code, UI layout; no drawing) and the heap allocations per
// frame in that steady state, counted by the operator new of bench/support. Ends with the
// headline figures frame_ms=<x> and allocs_per_frame=<x>.

#include "app/Application.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/PrefsStore.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"
#include "player/PlayerComponents.h"
#include "player/WeaponBehaviour.h"
#include "player/WeaponsManager.h"
#include "support/AllocationCount.h"
#include "ui/TouchRotate.h"
#include "world/PoolManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Longer than a bullet mark's 90 s, so that every pool has cycled once.
constexpr int kWarmFrames = 100 * 60;
constexpr int kMeasuredFrames = 1200;

// The range, loaded once, with fire held from the start.
class Range {
public:
    Range() {
        engine::Log::SetConsole(false);
        dir_ = std::filesystem::temp_directory_path() / ("tf_range_bench_" + std::to_string(std::rand()));
        std::filesystem::create_directories(dir_);
        store_ = engine::io::PrefsStore::OpenIn(dir_);
        engine::io::PlayerPrefs::Use(store_.get());
        tf::app::RegisterAllComponents();
        engine::RegisterPhysicsComponents();
        tf::RegisterPlayerComponents();
        world_ = std::make_unique<engine::World>();
        content_ = std::make_unique<engine::ContentLibrary>(*world_, TF_CONTENT_DIR, TF_GENERATED_CONTENT_DIR);
        world_->SetSceneSource(content_.get());
        engine::Input::SetWindowSize({854, 480});
        engine::PhysicsWorld::Of(*world_);
        world_->AddSystem(std::make_unique<engine::UiSystem>(*world_));
        world_->AddSystem(std::make_unique<engine::InputSystem>());
        if (!world_->LoadSceneNow("range")) {
            std::fprintf(stderr, "the range scene did not load\n");
            std::exit(1);
        }
        for (int i = 0; i < 60; ++i) world_->Step(kFrame);
        tf::WeaponBehaviour* gun =
            tf::WeaponsManager::Instance ? tf::WeaponsManager::Instance->CurrentWeapon() : nullptr;
        if (!gun || gun->fireMode != tf::FireMode::Auto || !tf::TouchRotate::Instance) {
            std::fprintf(stderr, "the range has no automatic rifle in hand\n");
            std::exit(1);
        }
        gun->infiniteAmmo = true;
        tf::TouchRotate::Instance->isShoot = true;
        for (int i = 0; i < kWarmFrames; ++i) world_->Step(kFrame);
    }
    ~Range() {
        world_.reset();
        tf::PoolManager::Reset();
        content_.reset();
        engine::io::PlayerPrefs::Use(nullptr);
        store_.reset();
        std::filesystem::remove_all(dir_);
    }
    void Frame() { world_->Step(kFrame); }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::io::PrefsStore> store_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::ContentLibrary> content_;
};

Range& TheRange() {
    static Range range;
    return range;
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
    benchmark::Shutdown();
    return 0;
}
