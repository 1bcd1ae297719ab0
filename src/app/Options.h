#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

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
};

// Parses the command line; on --help or an error it prints and returns the exit code.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

}  // namespace tf::app
