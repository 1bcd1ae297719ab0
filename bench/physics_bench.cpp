// Physics and navigation figures on a battle-sized map.
// Navigation: building the navigation mesh of a 200 x 200 unit map (rolling ground and a few
// dozen buildings) with the default settings, and path queries between random points of it.
// Ends with the headline figures navmesh_build_ms=<x> (median of several builds on all cores)
// and path_queries_per_s=<x> from dedicated timed loops.

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// Ground: a 2-unit grid of gentle hills over 200 x 200 units, centred on the origin.
// Buildings: 40 boxes 4 to 16 units wide and 3 to 12 high, turned at random, not walkable.
NavGeometry BattleMap() {
    NavGeometry g;
    constexpr int kSide = 101;
    constexpr float kSpacing = 2;
    std::vector<float> heights;
    for (int z = 0; z < kSide; ++z)
        for (int x = 0; x < kSide; ++x)
            heights.push_back(1.5f * std::sin(static_cast<float>(x) * 0.11f) *
                                  std::cos(static_cast<float>(z) * 0.07f) +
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

    const double buildMs = MedianBuildMs(5);
    const double queries = PathQueriesPerSecond(1.0);
    std::printf("navmesh_build_ms=%.1f\n", buildMs);
    std::printf("path_queries_per_s=%.0f\n", queries);
    return 0;
}
