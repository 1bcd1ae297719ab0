/*
 * Works out the folder for persistent data and remembers it for the process. Set and Get share the
 * optional path inside Current(): Set fills or clears it, and Get fills it from Default() on first
 * need, so later changes to the environment go unseen until an empty Set clears it. Get returns a
 * reference into that shared value, so a later Set changes what the caller sees.
 */
#include "engine/io/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <system_error>

namespace engine::io {

namespace {

constexpr const char* kAppFolder = "tidefront";

std::optional<std::filesystem::path> AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    std::filesystem::path p(value);
    if (!p.is_absolute()) return std::nullopt;
    return p;
}

std::optional<std::filesystem::path> HomeFromPasswd() {
    const passwd* pw = getpwuid(getuid());
    if (!pw || !pw->pw_dir || pw->pw_dir[0] != '/') return std::nullopt;
    // The path copies pw_dir, because getpwuid's result lives in storage that a later call may
    // overwrite.
    return std::filesystem::path(pw->pw_dir);
}

std::optional<std::filesystem::path>& Current() {
    static std::optional<std::filesystem::path> current;
    return current;
}

}  // namespace

std::filesystem::path DataFolder::Default() noexcept {
    try {
        if (auto xdg = AbsoluteEnv("XDG_DATA_HOME")) return *xdg / kAppFolder;
        auto home = AbsoluteEnv("HOME");
        if (!home) home = HomeFromPasswd();
        if (home) return *home / ".local" / "share" / kAppFolder;
        std::error_code ec;
        auto here = std::filesystem::current_path(ec);
        return (ec ? std::filesystem::path(".") : here) / "tidefront-data";
    } catch (...) {
        return {};
    }
}

void DataFolder::Set(const std::filesystem::path& folder) noexcept {
    try {
        if (folder.empty()) {
            Current().reset();
            return;
        }
        std::error_code ec;
        auto absolute = std::filesystem::absolute(folder, ec);
        // Normalising is textual: "/a/b/../c" becomes "/a/c" without a look at the disk.
        Current() = ec ? folder : absolute.lexically_normal();
    } catch (...) {
    }
}

const std::filesystem::path& DataFolder::Get() noexcept {
    auto& current = Current();
    if (!current) {
        try {
            current = Default();
        } catch (...) {
            static const std::filesystem::path empty;
            return empty;
        }
    }
    return *current;
}

}  // namespace engine::io
