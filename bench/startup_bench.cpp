// Start-up time of the game: from starting the process to the first drawn frame of the title
// screen, in a window on a virtual X display (Xvfb, Mesa's software rasteriser), with the data
// folder of an installation that has been started once before (its store, the painted textures
// and the menus' pictures exist). Each iteration starts `tidefront` and reads its output until
// the first frame is reported. Ends with the headline figure startup_ms=<median>.

#include "engine/render/VirtualDisplay.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kFirstFrame = "The first frame is drawn";

std::filesystem::path g_data;
std::vector<double> g_samples;

// Milliseconds from the start of the game to its first frame; none when it never drew one.
std::optional<double> StartOnce() {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string data = g_data.string();
    std::vector<const char*> args{TF_GAME_BINARY, "--data-dir", data.c_str(), "--frames", "2",
                                  "--ads",        "none",       nullptr};
    const auto start = Clock::now();
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, TF_GAME_BINARY, &actions, nullptr, const_cast<char* const*>(args.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return std::nullopt;
    }
    std::optional<double> ms;
    std::string seen;
    char buffer[4096];
    for (ssize_t n; !ms && (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        seen.append(buffer, static_cast<std::size_t>(n));
        if (seen.find(kFirstFrame) != std::string::npos)
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return ms;
}

void BM_Startup(benchmark::State& state) {
    for (auto _ : state) {
        const auto ms = StartOnce();
        if (!ms) {
            state.SkipWithError("the game drew no frame");
            return;
        }
        g_samples.push_back(*ms);
        state.SetIterationTime(*ms / 1000);
    }
}
BENCHMARK(BM_Startup)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto display = engine::VirtualDisplay::Start(1280, 720, &error);
    if (!display) {
        std::fprintf(stderr, "startup_bench: %s\n", error.c_str());
        return 1;
    }
    char folder[] = "/tmp/tf_startup_XXXXXX";
    if (!mkdtemp(folder)) return 1;
    g_data = folder;
    // The first start of an installation makes its store and draws the menus' pictures.
    if (!StartOnce()) {
        std::fprintf(stderr, "startup_bench: %s did not draw a frame\n", TF_GAME_BINARY);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(g_data, ec);
    if (g_samples.empty()) return 1;
    std::sort(g_samples.begin(), g_samples.end());
    std::printf("startup_ms=%.0f\n", g_samples[g_samples.size() / 2]);
    return 0;
}
