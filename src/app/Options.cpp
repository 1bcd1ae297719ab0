/*
 * Turns the command line into an Options value. ParseOptions declares the options with their
 * checks, parses, and then fills in what --timedemo and --autoplay imply. An empty return means
 * the program should go on; a number is the exit status to leave with, after help or an error has
 * been printed. The implied values must come after parsing, since they depend on which options
 * were given, and the timed demo's come first because they switch autoplay on and choose their own
 * map.
 */
#include "app/Options.h"

#include "app/ExitCode.h"
#include "app/MissionRun.h"
#include "core/GameMgr.h"
#include "engine/core/WallClock.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace tf::app {
namespace {

// The names of the modes that have a controller of their own.
std::vector<std::string> PlayableModeNames() {
    std::vector<std::string> names;
    // Relies on Ashore being the last mode and on the values running from 0 without gaps. The
    // names come from ModeName, so a name accepted here is one that ModeNamed can turn back into a
    // mode.
    for (int mode = 0; mode <= static_cast<int>(GameMode::Ashore); ++mode)
        if (GameMgr::HasControll(static_cast<GameMode>(mode)))
            names.emplace_back(ModeName(static_cast<GameMode>(mode)));
    return names;
}

// Game seconds an autoplayed battle may be given: long enough for any battle, small enough that
// its frame count stays a plain number.
constexpr double kMostSeconds = 1e6;

// A finite number above `low` and at most `high`; infinities and NaN are refused by name.
CLI::Validator FiniteAbove(double low, double high) {
    // A CLI11 check returns an empty string to accept the text and a message to refuse it.
    return CLI::Validator(
        [low, high](std::string& text) -> std::string {
            double value = 0;
            if (!CLI::detail::lexical_cast(text, value)) return fmt::format("{} is not a number", text);
            // Must come before the range test: NaN compares false with both bounds and would slip
            // through it.
            if (!std::isfinite(value)) return fmt::format("{} is not a finite number", text);
            // The low end is excluded and the high end included: for --max-seconds, 0 is refused
            // and 1000000 accepted.
            if (value <= low || value > high) return fmt::format("{} is outside the range ({}, {}]", text, low, high);
            return {};
        },
        fmt::format("NUMBER in ({}, {}]", low, high));
}

// A whole number a 64-bit seed can hold, written in decimal digits only.
const CLI::Validator Seed(
    [](std::string& text) -> std::string {
        std::uint64_t value = 0;
        // For an unsigned value from_chars takes no sign or leading space, and it stops at the
        // first character that is not a digit, so the end must be compared too: "-1" fails at
        // once, "12x" stops at the x, and 18446744073709551616 is out of range.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size())
            return fmt::format("{} is not a whole number from 0 to {}", text, UINT64_MAX);
        return {};
    },
    "SEED");

const CLI::Validator NotEmpty(
    [](std::string& text) -> std::string { return text.empty() ? "an empty name is not a folder" : ""; }, "DIR");

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"Tidefront: a first-person shooter for touch screens, played here with a mouse, keys or a pad."};
    cli.add_flag("--headless", out.headless,
                 "Run without a window or sound device, at fixed 1/60 s frames, as fast as possible");
    cli.add_flag("--realtime", out.realtime,
                 "Pace headless frames to the wall clock (for runs that wait on the network)");
    // Only an empty name is refused here: unlike --content, the folder need not exist yet.
    cli.add_option("--data-dir", out.dataDir,
                   "Folder for saves and caches (default: $XDG_DATA_HOME/tidefront or ~/.local/share/tidefront)")
        ->check(NotEmpty);
    cli.add_option("--content", out.contentDir, "Folder of the game's content (default: the build's content folder)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--seed", out.seed, "Seed of the random source (default: from the clock)")->check(Seed);
    cli.add_option(
           "--frames", out.frames,
           "Number of frames a run lasts (default: headless 600, a timed demo 1800, a --script as long as it runs)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--log", out.logFile, "Also write the log to this file");
    cli.add_option("--scene", out.scene, "Start in this scene instead of \"Menu\"");
    cli.add_option("--screenshot", out.screenshot, "Write the frame given by --screenshot-frame to this PNG file");
    cli.add_option("--screenshot-frame", out.screenshotFrame, "Frame to write with --screenshot (default: 1)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--ads", out.ads, "Desktop ad networks: none (nothing loads), ready (all ready) or flaky (random)")
        ->check(CLI::IsMember({"none", "ready", "flaky"}));
    cli.add_option("--promo-host", out.promoHost, "Base URL of the promotion server (default: from the settings)");
    cli.add_option("--map", out.map, "Open the battle of this map (0 to 3) after the menu")->check(CLI::Range(0, 3));
    // The option object is kept, as the level's is below, because out.mode alone cannot tell a
    // default from the same value typed by the user; count() can.
    auto* mode = cli.add_option("--mode", out.mode, "Game mode of that battle (default: Kill; Ashore in a timed demo)")
                     ->check(CLI::IsMember(PlayableModeNames()));
    auto* level = cli.add_option("--level", out.level, "Level of that battle (default: 1; 16 in a timed demo)")
                      ->check(CLI::PositiveNumber);
    cli.add_flag(
        "--autoplay", out.autoplay,
        "The bot plays the battle (map 0 unless --map) to its end, declining the revive; prints the result as JSON");
    cli.add_option("--max-seconds", out.maxSeconds, "Game seconds an autoplayed battle may last (default: 900)")
        ->check(FiniteAbove(0, kMostSeconds));
    // Takes exactly two values, and the range check applies to each of them.
    cli.add_option("--window-size", out.windowSize, "The window's width and height in pixels (default: 1280 720)")
        ->expected(2)
        ->check(CLI::Range(160, 7680));
    cli.add_option("--quality", out.quality,
                   "Graphics preset for this run: low, medium or high (default: the stored one)")
        ->check(CLI::IsMember({"low", "medium", "high"}));
    cli.add_flag("--timedemo", out.timedemo,
                 "Let the bot play a seeded battle (the busiest: map 2, Ashore, level 16, seed 1, 1800 frames "
                 "unless given) in the window as fast as it draws; prints frames=<n> seconds=<s> fps=<x> "
                 "p95_ms=<y>, the soldiers, tanks and cars alive on average and peak_mib=<x>");
    // The needs call makes the parser refuse this flag when --timedemo is absent.
    cli.add_flag("--pass-profile", out.passProfile,
                 "With --timedemo: also print pass_ms with the milliseconds an average frame spends in each drawing "
                 "pass; every pass then waits for the one before, so the frame rate of such a run is lower")
        ->needs("--timedemo");
    // Parses only to test the text; the callback of --now parses it again to store the result, and
    // the check runs before that callback.
    const CLI::Validator moment(
        [](std::string& text) {
            return engine::WallClock::Parse(text) ? std::string() : "expected a date and time as YYYY-MM-DDTHH:MM:SS";
        },
        "YYYY-MM-DDTHH:MM:SS");
    cli.add_option_function<std::string>(
           "--now", [&out](const std::string& text) { out.now = engine::WallClock::Parse(text); },
           "Start the local wall clock (the date the daily sign-in reads) at this moment; it runs on from there")
        ->check(moment);
    cli.add_option("--script", out.script,
                   "Play this file of steps from the first frame, one a line (# starts a comment): tap TARGET, "
                   "drag TARGET DX DY (canvas units of the 854x480 layout), "
                   "wait SECONDS, wait-for TARGET [SECONDS], expect-text TARGET TEXT, expect-text-not TARGET TEXT, "
                   "expect-active TARGET, expect-inactive TARGET, expect-interactable TARGET, "
                   "expect-not-interactable TARGET, expect-pref KEY VALUE, clock SECONDS, screenshot FILE. "
                   "TARGET is Component.field, Component.field[i] or a path of objects (Canvas/MenuPanel/btnPlay). "
                   "The run lasts as long as the script: it ends with \"script: ok, N steps\" and exit code 0, "
                   "or \"script: line N: <why>\" on standard error and exit code 3")
        ->check(CLI::ExistingFile);
    // The numbers come from the ExitCode enum, so the help follows when a value there changes.
    // CLI11's own error codes begin at 100, clear of these.
    cli.footer(
        fmt::format("Exit status:\n"
                    "  {}  the run is done\n"
                    "  {}  it failed: a scene did not load, an autoplayed battle did not end, ...\n"
                    "  {}  a --script step failed\n"
                    "  {}  progress could not be saved (the --autoplay result line says \"saved\":false)\n"
                    "  {}  another copy of the game uses the data folder\n"
                    "  100 and above: the command line was refused",
                    static_cast<int>(kExitDone), static_cast<int>(kExitFailed), static_cast<int>(kExitScriptFailed),
                    static_cast<int>(kExitNotSaved), static_cast<int>(kExitFolderInUse)));
    // CLI11 reports --help by an exception as well; exit prints the help or the error and returns
    // the status, 0 for help.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    // Fills only what was left out: --timedemo --map 1 --level 4 keeps map 1 and level 4, and
    // takes seed 1 and the demo's own mode and frame count.
    if (out.timedemo) {
        out.autoplay = true;
        if (!out.seed) out.seed = 1;
        if (!out.frames) out.frames = Options::kTimedemoFrames;
        if (level->count() == 0) out.level = Options::kTimedemoLevel;
        if (mode->count() == 0) out.mode = Options::kTimedemoMode;
        // With a script the map stays unset, so nothing here picks a battle ahead of the script's
        // steps.
        if (!out.map && out.script.empty()) out.map = Options::kTimedemoMap;
    }
    // A timed demo without a script has its map by now, so map 0 goes only to a plain autoplay run
    // that named none.
    if (out.autoplay && !out.map && out.script.empty()) out.map = 0;
    return std::nullopt;
}

}  // namespace tf::app
