// Physics and navigation figures on a battle-sized map.
// Raycasts: a 200 x 200 unit map of 2,000 static boxes (the ground among them) and 50 dynamic
// bodies; Physics::Raycast against a bare btCollisionWorld::rayTest with Bullet's
// ClosestRayResultCallback on the same Bullet world, over the same rays. Ends with
// raycast_ratio=<ours / bare> (median of several interleaved rounds).
// Navigation: building the navigation mesh of a 200 x 200 unit map (rolling ground and a few
// dozen buildings) with the default settings, and path queries between random points of it.
// Ends with the headline figures navmesh_build_ms=<x> (median of several builds on all cores)
// and path_queries_per_s=<x> from dedicated timed loops.

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// ---- Raycasts ---------------------------------------------------------------------------------

// The ground and 1,999 boxes of 1 to 8 units, turned at random, and 50 balls and crates dropped
// among them and left to settle for a second.
class RayWorld {
public:
    static constexpr int kRays = 4096;
    static constexpr float kReach = 150;

    RayWorld() {
        RandomSource random(11);
        auto& ground = world.CreateObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>()->SetSize({200, 1, 200});
        for (int i = 1; i < 2000; ++i) {
            auto& o = world.CreateObject("Box");
            const Vector3 size(random.Range(1.0f, 8.0f), random.Range(1.0f, 8.0f), random.Range(1.0f, 8.0f));
            o.transform().SetPosition({random.Range(-98.0f, 98.0f), size.y / 2, random.Range(-98.0f, 98.0f)});
            o.transform().SetEulerAngles({0, random.Range(0.0f, 90.0f), 0});
            o.AddComponent<BoxCollider>()->SetSize(size);
        }
        for (int i = 0; i < 50; ++i) {
            auto& o = world.CreateObject("Body");
            o.transform().SetPosition(
                {random.Range(-90.0f, 90.0f), random.Range(10.0f, 20.0f), random.Range(-90.0f, 90.0f)});
            if (i % 2)
                o.AddComponent<SphereCollider>();
            else
                o.AddComponent<BoxCollider>();
            o.AddComponent<Rigidbody>();
        }
        for (int i = 0; i < 50; ++i) world.Step(0.02f);
        // Shots across the map from standing height, some down at the ground, some up into the air.
        for (int i = 0; i < kRays; ++i) {
            const Vector3 from(random.Range(-100.0f, 100.0f), random.Range(1.0f, 3.0f), random.Range(-100.0f, 100.0f));
            const Vector3 dir =
                Normalized({random.Range(-1.0f, 1.0f), random.Range(-0.3f, 0.2f), random.Range(-1.0f, 1.0f)});
            rays.push_back({from, dir});
        }
    }

    World world;
    std::vector<std::pair<Vector3, Vector3>> rays;
};

RayWorld& Rays() {
    static RayWorld rays;
    return rays;
}

bool OurRaycast(const std::pair<Vector3, Vector3>& ray) {
    return Physics::Raycast(ray.first, ray.second, RayWorld::kReach, kAllLayers).has_value();
}

bool BareRayTest(btCollisionWorld& bullet, const std::pair<Vector3, Vector3>& ray) {
    const btVector3 from(ray.first.x, ray.first.y, ray.first.z);
    const Vector3 end = ray.first + ray.second * RayWorld::kReach;
    const btVector3 to(end.x, end.y, end.z);
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    bullet.rayTest(from, to, callback);
    return callback.hasHit();
}

void BM_PhysicsRaycast(benchmark::State& state) {
    auto& rays = Rays();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(OurRaycast(rays.rays[i++ % RayWorld::kRays]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsRaycast);

void BM_BareRayTest(benchmark::State& state) {
    auto& rays = Rays();
    btCollisionWorld& bullet = PhysicsWorld::Of(rays.world).bulletWorld();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(BareRayTest(bullet, rays.rays[i++ % RayWorld::kRays]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareRayTest);

void BM_PhysicsStep(benchmark::State& state) {
    auto& rays = Rays();
    for (auto _ : state) rays.world.Step(0.02f);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// Seconds to cast every ray of the set once.
double TimeRays(const std::function<bool(const std::pair<Vector3, Vector3>&)>& cast) {
    const auto& rays = Rays().rays;
    int hits = 0;
    const auto start = Clock::now();
    for (const auto& r : rays) hits += cast(r) ? 1 : 0;
    benchmark::DoNotOptimize(hits);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Ours over bare, round by round with the two interleaved so that both meet the same machine state.
double RaycastRatio(int rounds) {
    btCollisionWorld& bullet = PhysicsWorld::Of(Rays().world).bulletWorld();
    std::vector<double> ratios;
    for (int i = 0; i < rounds; ++i) {
        double ours = 0, bare = 0;
        for (int k = 0; k < 8; ++k) {
            ours += TimeRays(OurRaycast);
            bare += TimeRays([&](const auto& r) { return BareRayTest(bullet, r); });
        }
        ratios.push_back(ours / bare);
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

// ---- Navigation -------------------------------------------------------------------------------

// Ground: a 2-unit grid of gentle hills over 200 x 200 units, centred on the origin.
// Buildings: 40 boxes 4 to 16 units wide and 3 to 12 high, turned at random, not walkable.
NavGeometry BattleMap() {
    NavGeometry g;
    constexpr int kSide = 101;
    constexpr float kSpacing = 2;
    std::vector<float> heights;
    for (int z = 0; z < kSide; ++z)
        for (int x = 0; x < kSide; ++x)
            heights.push_back(1.5f * std::sin(static_cast<float>(x) * 0.11f) * std::cos(static_cast<float>(z) * 0.07f) +
                              0.5f * std::sin(static_cast<float>(x + z) * 0.31f));
    g.AddHeightfield(heights, kSide, kSide, {kSpacing, kSpacing}, NavArea::Walkable,
                     glm::translate(Matrix4(1.0f), Vector3(-100, 0, -100)));
    RandomSource random(42);
    for (int i = 0; i < 40; ++i) {
        const Vector3 at(random.Range(-90.0f, 90.0f), 0, random.Range(-90.0f, 90.0f));
        const Vector3 size(random.Range(4.0f, 16.0f), random.Range(3.0f, 12.0f), random.Range(4.0f, 16.0f));
        const Matrix4 place =
            glm::translate(Matrix4(1.0f), at) * glm::mat4_cast(Euler(0, random.Range(0.0f, 90.0f), 0));
        g.AddBox(Vector3(0, size.y / 2 - 1, 0), size, NavArea::NotWalkable, place);
    }
    return g;
}

const NavGeometry& Map() {
    static const NavGeometry map = BattleMap();
    return map;
}

std::unique_ptr<NavMesh> BuildMesh(int threads = 0) {
    auto built = NavMeshBuilder::Build(Map(), NavMeshSettings{}, threads);
    if (!built.data) {
        std::fprintf(stderr, "navigation mesh build failed: %s\n", built.error.c_str());
        std::exit(1);
    }
    return NavMesh::Create(*built.data);
}

void BM_NavMeshBuild(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(NavMeshBuilder::Build(Map(), NavMeshSettings{}, threads));
}
BENCHMARK(BM_NavMeshBuild)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Random start and end points of the mesh, the same on every run.
std::vector<std::pair<Vector3, Vector3>> QueryPairs(const NavMesh& mesh, int count) {
    Random::InitState(7);
    std::vector<std::pair<Vector3, Vector3>> pairs;
    while (static_cast<int>(pairs.size()) < count) {
        auto a = mesh.FindRandomPoint(), b = mesh.FindRandomPoint();
        if (a && b) pairs.emplace_back(*a, *b);
    }
    return pairs;
}

void BM_CalculatePath(benchmark::State& state) {
    static const auto mesh = BuildMesh();
    static const auto pairs = QueryPairs(*mesh, 1024);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [from, to] = pairs[i++ & 1023];
        benchmark::DoNotOptimize(mesh->CalculatePath(from, to));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalculatePath);

double MedianBuildMs(int runs) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(NavMeshBuilder::Build(Map(), NavMeshSettings{}));
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

double PathQueriesPerSecond(double seconds) {
    const auto mesh = BuildMesh();
    const auto pairs = QueryPairs(*mesh, 1024);
    const auto start = Clock::now();
    const auto stop = start + std::chrono::duration<double>(seconds);
    std::size_t n = 0;
    auto now = start;
    do {
        for (int k = 0; k < 16; ++k, ++n) {
            const auto& [from, to] = pairs[n & 1023];
            benchmark::DoNotOptimize(mesh->CalculatePath(from, to));
        }
        now = Clock::now();
    } while (now < stop);
    return static_cast<double>(n) / std::chrono::duration<double>(now - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetConsole(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Headline figures, printed last as name=value lines; a new figure is one more entry.
    struct Headline {
        const char* name;
        int decimals;
        std::function<double()> measure;
    };
    const Headline headlines[] = {
        {"raycast_ratio", 3, [] { return RaycastRatio(9); }},
        {"navmesh_build_ms", 1, [] { return MedianBuildMs(5); }},
        {"path_queries_per_s", 0, [] { return PathQueriesPerSecond(1.0); }},
    };
    std::vector<double> values;
    for (const Headline& h : headlines) values.push_back(h.measure());
    for (std::size_t i = 0; i < values.size(); ++i)
        std::printf("%s=%.*f\n", headlines[i].name, headlines[i].decimals, values[i]);
    return 0;
}
