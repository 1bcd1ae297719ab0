// The village crossing's road traffic from the "traffic" scene, headless at 60 frames per second:
// whole frames (cars' driving and obstacle rays, the navigation crowd, physics, the crossing)
// once the roads have filled, against the same scene with its RoadMgr switched off. Ends with
// traffic_cars=<cars on the roads>, traffic_frame_ms=<median frame>, traffic_frame_p95_ms and
// traffic_cost_ms=<median with traffic - median without>.

#include "app/Application.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "world/AiCarControl.h"
#include "world/PoolManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace engine;

class Village {
public:
    explicit Village(bool traffic) {
        tf::app::RegisterAllComponents();
        Random::InitState(7);
        world = std::make_unique<World>();
        content = std::make_unique<ContentLibrary>(*world, TF_CONTENT_DIR, TF_GENERATED_CONTENT_DIR);
        world->SetSceneSource(content.get());
        world->LoadSceneNow("traffic");
        if (!traffic)
            if (Object* roads = world->Find("RoadMgr")) roads->SetActive(false);
        // A minute for the roads to fill and the crossing to switch a few times.
        for (int i = 0; i < 3600; ++i) Frame();
    }
    ~Village() {
        world.reset();
        tf::PoolManager::Reset();
    }

    void Frame() { world->Step(1.0f / 60); }
    int Cars() const {
        const tf::AiCarControl* control = tf::AiCarControl::Instance.Get();
        return control ? control->currentCarNum : 0;
    }

    std::unique_ptr<World> world;
    std::unique_ptr<ContentLibrary> content;
};

void BM_TrafficFrame(benchmark::State& state) {
    Log::SetConsole(false);
    Village village(state.range(0) != 0);
    for (auto _ : state) village.Frame();
    state.counters["cars"] = village.Cars();
}
BENCHMARK(BM_TrafficFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(1200);

struct Frames {
    double median;
    double p95;
    int cars;
};

Frames Measure(bool traffic) {
    Village village(traffic);
    std::vector<double> ms;
    for (int i = 0; i < 1200; ++i) {
        const auto start = std::chrono::steady_clock::now();
        village.Frame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 95 / 100], village.Cars()};
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The headline figures from dedicated runs: 20 seconds of each, frame by frame.
    Log::SetConsole(false);
    const Frames with = Measure(true);
    const Frames without = Measure(false);
    std::printf("traffic_cars=%d\n", with.cars);
    std::printf("traffic_frame_ms=%.3f\n", with.median);
    std::printf("traffic_frame_p95_ms=%.3f\n", with.p95);
    std::printf("traffic_cost_ms=%.3f\n", with.median - without.median);
    return 0;
}
