#pragma once

// Header-only, so the engine-layer tests, which do not link tests/support's library, can use it too.

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

// Not in tf::testing: inside namespace tf that name would hide gtest's ::testing from code that
// writes testing:: unqualified.
namespace tf_test {

// A fresh folder of its own under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    // `prefix` names the test area, e.g. "tf_nav_"; mkdtemp makes the rest of the name unique, so
    // runs at the same time never share a folder.
    explicit TempFolder(std::string_view prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
        path_ = pattern;
    }
    // Never throws: a folder that cannot be removed must not turn a passing test into a crash.
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace tf_test
