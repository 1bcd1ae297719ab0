// Benchmarks of the persistent key-value store (engine::io::PrefsStore) on a real file in a
// temporary folder ($TMPDIR or /tmp): write-through sets (each its own transaction) and gets.
// Set benchmarks are timed in wall-clock time (they wait for I/O). Ends with the headline
// figures sets_per_s=<x> and gets_per_s=<x> from dedicated timed loops.

#include "engine/core/Log.h"
#include "engine/io/PrefsStore.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::io::PrefsStore;
using Clock = std::chrono::steady_clock;

// main points this at its own temporary folder before a benchmark runs; the store files are made
// inside it, so removing the one folder at the end removes them all.
fs::path g_dir;
std::vector<std::string> g_keys;  // 64 game-like keys
// One less than the number of keys, so the mask wraps a running count: 63 picks key 63, 64 picks
// key 0, 65 picks key 1. The key count must stay a power of two and match this value, or keys are
// skipped or the index runs past the vector.
constexpr std::size_t kKeyMask = 63;

// Gives a benchmark an empty store under g_dir. A store that fails to open or is not persistent
// ends the program, because its figures would not be those of a real file; callers can therefore
// use the result untested.
std::unique_ptr<PrefsStore> OpenFresh(const std::string& name,
                                      PrefsStore::Durability durability = PrefsStore::Durability::Process) {
    const fs::path file = g_dir / name;
    std::error_code ec;
    // SQLite keeps its write-ahead log and shared memory beside the database under these suffixes,
    // so all three go together. The benchmark library may call a function several times, and rows
    // of the last call must not come back. A file that is not there is the normal case, so ec is
    // not looked at.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix, ec);
    PrefsStore::Options options;
    options.durability = durability;
    auto store = PrefsStore::Open(file, options);
    if (!store || !store->IsPersistent()) {
        std::fprintf(stderr, "cannot open a store in %s\n", file.c_str());
        std::exit(1);
    }
    return store;
}

// Writes two rows for each key, a number and a string under the key with "_S" added: 64 keys make
// 128 rows.
void Prefill(PrefsStore& store) {
    for (std::size_t i = 0; i < g_keys.size(); ++i) {
        store.SetInt(g_keys[i], static_cast<int>(i));
        store.SetString(g_keys[i] + "_S", "true");
    }
}

void BM_SetInt(benchmark::State& state) {
    auto store = OpenFresh("set_int.db");
    int i = 0;
    for (auto _ : state) {
        // The counter is also the value, so key 1 gets 1, then 65, then 129, and two writes in a
        // row to one key differ.
        store->SetInt(g_keys[static_cast<std::size_t>(i) & kKeyMask], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetInt)->MinTime(0.2)->UseRealTime();

// The same loop as BM_SetInt at PowerLoss durability; the gap between the two results is the price
// of that setting.
void BM_SetInt_FullSync(benchmark::State& state) {
    auto store = OpenFresh("set_int_full.db", PrefsStore::Durability::PowerLoss);
    int i = 0;
    for (auto _ : state) {
        store->SetInt(g_keys[static_cast<std::size_t>(i) & kKeyMask], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetInt_FullSync)->MinTime(0.2)->UseRealTime();

void BM_SetString(benchmark::State& state) {
    auto store = OpenFresh("set_string.db");
    std::vector<std::string> values;
    // Built ahead so that formatting is not timed. 1024 values over 64 keys give each key 16 in
    // turn: key 1 gets values 1, 65 and so on up to 961, then 1 again.
    for (int v = 0; v < 1024; ++v) values.push_back("value " + std::to_string(v));
    int i = 0;
    for (auto _ : state) {
        // A new value each time: SQLite skips writing a row rewritten with the same bytes.
        store->SetString(g_keys[static_cast<std::size_t>(i) & kKeyMask], values[static_cast<std::size_t>(i) & 1023]);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetString)->MinTime(0.2)->UseRealTime();

void BM_GetInt(benchmark::State& state) {
    auto store = OpenFresh("get_int.db");
    Prefill(*store);
    std::size_t i = 0;
    for (auto _ : state) {
        // Without DoNotOptimize the compiler could drop a read whose result nobody uses.
        benchmark::DoNotOptimize(store->GetInt(g_keys[i & kKeyMask], -1));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt)->MinTime(0.2);

void BM_GetString(benchmark::State& state) {
    auto store = OpenFresh("get_string.db");
    Prefill(*store);
    std::size_t i = 0;
    const std::string suffix = "_S";
    std::vector<std::string> keys;
    // Joined before the loop, so that the timing covers the lookup and not the building of a
    // string.
    for (auto& k : g_keys) keys.push_back(k + suffix);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetString(keys[i & kKeyMask], "false"));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetString)->MinTime(0.2);

void BM_GetInt_Absent(benchmark::State& state) {
    auto store = OpenFresh("get_absent.db");
    Prefill(*store);
    // Prefill writes no such key, so this times a miss in a store that does hold rows.
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("CONST_NOT_THERE", 3000));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt_Absent)->MinTime(0.2);

// Start-up cost: open an existing store of 128 rows (integrity check included) and close it.
void BM_OpenExisting(benchmark::State& state) {
    {
        // The inner block closes this store before timing starts, so the loop opens a file that no
        // one else holds.
        auto store = OpenFresh("open.db");
        Prefill(*store);
    }
    for (auto _ : state) {
        // The store is destroyed at the end of each pass, which puts the close inside the timed
        // part.
        auto store = PrefsStore::Open(g_dir / "open.db");
        benchmark::DoNotOptimize(store.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OpenExisting)->MinTime(0.2)->Unit(benchmark::kMicrosecond);

// Operations per second of `op` run for about `seconds`.
template <typename Op>
double Rate(double seconds, Op&& op) {
    const auto start = Clock::now();
    const auto stop = start + std::chrono::duration<double>(seconds);
    std::size_t n = 0;
    auto now = start;
    do {
        // The clock is read once per 64 calls, so its cost hardly counts. At least one batch runs,
        // and the last may overrun the time asked for, hence the division by the time really
        // taken: 64000 calls in 0.8 s give 80000 per second.
        for (int k = 0; k < 64; ++k) op(n++);
        now = Clock::now();
    } while (now < stop);
    return static_cast<double>(n) / std::chrono::duration<double>(now - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    std::string tmpl = (fs::temp_directory_path() / "tf_store_bench_XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a writable buffer; afterwards tmpl
    // holds the real path.
    if (!mkdtemp(tmpl.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    g_dir = tmpl;
    for (int i = 0; i < 64; ++i) g_keys.push_back("CONST_KILLMAXLEVEL" + std::to_string(i));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    double sets = 0, gets = 0, setsFull = 0;
    {
        // Each headline loop has its own block, so its store is closed before the next one opens
        // and before the folder is removed.
        auto store = OpenFresh("headline_set.db");
        sets = Rate(0.7, [&](std::size_t n) { store->SetInt(g_keys[n & kKeyMask], static_cast<int>(n)); });
    }
    {
        auto store = OpenFresh("headline_get.db");
        Prefill(*store);
        int sink = 0;
        // Summing the results and handing the sum to DoNotOptimize keeps the reads from being
        // optimised away.
        gets = Rate(0.3, [&](std::size_t n) { sink += store->GetInt(g_keys[n & kKeyMask], -1); });
        benchmark::DoNotOptimize(sink);
    }
    {
        auto store = OpenFresh("headline_set_full.db", PrefsStore::Durability::PowerLoss);
        setsFull = Rate(0.3, [&](std::size_t n) { store->SetInt(g_keys[n & kKeyMask], static_cast<int>(n)); });
    }

    std::error_code ec;
    fs::remove_all(g_dir, ec);

    std::printf("store folder: %s (removed)\n", tmpl.c_str());
    std::printf("sets_per_s_full_sync=%.0f\n", setsFull);
    std::printf("sets_per_s=%.0f\n", sets);
    std::printf("gets_per_s=%.0f\n", gets);
    return 0;
}
