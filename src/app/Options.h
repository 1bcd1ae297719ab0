#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tf::app {

// What the command line asks of one run.
struct Options {
    bool headless = false;
    bool realtime = false;
    std::filesystem::path dataDir;  // empty: the user's data folder
    std::filesystem::path contentDir;
    std::optional<std::uint64_t> seed;
    std::optional<long> frames;  // headless runs end after this many frames
    std::filesystem::path logFile;
    std::string scene;  // empty: the build's first scene ("Menu")
    std::filesystem::path screenshot;
    long screenshotFrame = 1;
    std::string ads = "ready";
    std::string promoHost;
    // A battle to open at once: its map, mode and level are set in the catalogue first.
    std::optional<int> map;
    std::string mode = "Kill";
    int level = 1;
    // The bot plays the battle to its result, which is printed as one JSON line.
    bool autoplay = false;
    std::optional<double> maxSeconds;  // of game time; an autoplayed battle that runs longer fails
    // The graphics preset for this run ("low", "medium", "high"); empty: the stored one.
    std::string quality;
    // The window's size in pixels, width and height (screens of every shape can be tried).
    std::vector<int> windowSize{1280, 720};
    // The bot plays a seeded battle in the window at fixed 1/60 s steps without vsync; the run
    // ends with the frame rate and the peak memory printed.
    bool timedemo = false;
    // The timed demo also prints the milliseconds of each drawing pass (waiting for each to finish).
    bool passProfile = false;
    // The busiest battle there is: eight soldiers at a time, five tanks and the village's traffic.
    static constexpr int kTimedemoMap = 2;
    static constexpr const char* kTimedemoMode = "Ashore";
    static constexpr int kTimedemoLevel = 16;
    static constexpr long kTimedemoFrames = 1800;
    // The local wall clock starts here and runs on.
    std::optional<std::chrono::local_seconds> now;
    // Steps played against the game from the first frame; the run lasts as long as they do.
    std::filesystem::path script;
};

// Parses the command line; on --help or an error it prints and returns the exit code.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

}  // namespace tf::app
