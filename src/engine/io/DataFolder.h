#pragma once

#include <filesystem>

namespace engine::io {

// The folder where a run keeps what lasts between runs (the prefs store, caches).
class DataFolder {
public:
    // $XDG_DATA_HOME/tidefront when XDG_DATA_HOME is set and absolute, else
    // $HOME/.local/share/tidefront (HOME from the password database when unset or relative;
    // as a last resort ./tidefront-data). Never throws.
    static std::filesystem::path Default() noexcept;

    // The data folder of the current run (the app sets it from --data-dir). A relative path is
    // made absolute against the current directory; an empty path goes back to Default().
    static void Set(const std::filesystem::path& folder) noexcept;
    // The folder given to Set, or Default() when none was.
    static const std::filesystem::path& Get() noexcept;
};

}  // namespace engine::io
