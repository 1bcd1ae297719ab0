// A firefight of soldiers from the content templates: 10 of each team on an 80 x 80 map with
// low walls and a few tall buildings, headless at 60 frames per second. Times whole frames
// (soldier AI, navigation crowd, physics and the game's pools; no rendering) once the fight is
// on, every soldier sent at one of the other side as the modes send their waves. Ends with soldier_frame_ms=<median
// frame> and soldier_frame_p95_ms=<95th percentile>.

#include "app/Application.h"
#include "app/GameSoldierLink.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "platform/soldier/SoldierBrain.h"
#include "platform/soldier/SoldierTarget.h"
#include "world/PoolManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace engine;

class Firefight {
public:
    static constexpr int kPerTeam = 10;

    Firefight() {
        tf::app::RegisterAllComponents();
        tf::app::WireSoldierKit();
        Random::InitState(7);
        world = std::make_unique<World>();
        content = std::make_unique<ContentLibrary>(*world, TF_CONTENT_DIR, TF_GENERATED_CONTENT_DIR);
        world->SetSceneSource(content.get());
        tf::PoolManager::Instance().InitAllPool();
        Object& map = world->CreateObject("Map");
        map.AddComponent<NavMeshSurface>()->settings.tileSize = 48;
        Block(map, {0, -0.5f, 0}, {80, 1, 80});
        for (int i = 0; i < 30; ++i)
            Block(map, {Random::Range(-30.0f, 30.0f), 0.7f, Random::Range(-20.0f, 20.0f)},
                  {Random::Range(1.5f, 4.0f), 1.4f, 0.4f}, Random::Range(0.0f, 180.0f));
        for (int i = 0; i < 6; ++i)
            Block(map, {Random::Range(-25.0f, 25.0f), 3, Random::Range(-15.0f, 15.0f)}, {6, 6, 6});
        for (int i = 0; i < kPerTeam; ++i) {
            Spawn(i % 3 == 0 ? "EnemyStormer" : "EnemyRifleman", {-28.0f + 6.0f * static_cast<float>(i), 0, 32}, 180);
            Spawn("FriendRifleman", {-28.0f + 6.0f * static_cast<float>(i), 0, -32}, 0);
        }
        // As the modes send waves: every soldier goes for one of the other side.
        for (int i = 0; i < 60; ++i) world->Step(1.0f / 60);
        const auto brains = world->FindObjectsOfType<tf::SoldierBrain>();
        for (std::size_t i = 0; i < brains.size(); ++i) {
            tf::SoldierBrain& foe = *brains[i ^ 1];
            brains[i]->SetTarget(&foe.transform(), foe.target().sightPoint);
        }
    }

    void Frame() { world->Step(1.0f / 60); }

    int Alive() const {
        int n = 0;
        for (auto* brain : world->FindObjectsOfType<tf::SoldierBrain>()) n += brain->state() != tf::SoldierState::Dead;
        return n;
    }

private:
    void Block(Object& map, const Vector3& at, const Vector3& size, float yaw = 0) {
        Object& o = world->CreateObject("Block", &map);
        o.transform().SetPositionAndRotation(at, Euler(0, yaw, 0));
        o.AddComponent<BoxCollider>()->SetSize(size);
    }
    void Spawn(const char* name, const Vector3& at, float yaw) {
        world->Instantiate(*content->LoadTemplate(name), at, Euler(0, yaw, 0));
    }

public:
    std::unique_ptr<World> world;
    std::unique_ptr<ContentLibrary> content;
};

void BM_SoldierFrame(benchmark::State& state) {
    Log::SetConsole(false);
    Firefight fight;
    for (auto _ : state) fight.Frame();
    state.counters["alive"] = fight.Alive();
}
BENCHMARK(BM_SoldierFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The headline figures from a dedicated run: 20 seconds of the fight, frame by frame.
    Log::SetConsole(false);
    Firefight fight;
    std::vector<double> ms;
    for (int i = 0; i < 1200; ++i) {
        const auto start = std::chrono::steady_clock::now();
        fight.Frame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("soldiers_alive_after_20s=%d\n", fight.Alive());
    std::printf("soldier_frame_ms=%.3f\n", ms[ms.size() / 2]);
    std::printf("soldier_frame_p95_ms=%.3f\n", ms[ms.size() * 95 / 100]);
    return 0;
}
