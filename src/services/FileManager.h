#pragma once

#include "engine/core/Routine.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tf {

// Files of the promotion list: where they live, reading, writing and downloading them.
class FileManager {
public:
    // Files and downloads larger than this are refused.
    static constexpr std::size_t kMaxFileBytes = 8u * 1024u * 1024u;

    // Says whether downloaded bytes may be stored; false with the reason otherwise.
    using ContentCheck = std::function<bool(std::string_view bytes, std::string* why)>;

    // The file in the run's data folder; a rooted name is returned unchanged.
    static std::filesystem::path PathForFile(std::string_view filename);
    // A name that stays inside the folder it is joined to: no folder separators, not "." or
    // "..", not rooted, no control characters, not empty.
    static bool IsPlainFileName(std::string_view filename);

    // The whole file, or none with the reason in *error.
    static std::optional<std::string> ReadFile(const std::filesystem::path& filePath, std::string* error = nullptr);
    // Creates or replaces the file with the bytes, all or nothing; a failure is logged.
    static bool SaveNativeFile(std::string_view bytes, const std::filesystem::path& path);
    // GETs url and, when the transfer succeeded with a non-empty body that passes the check,
    // replaces filePath with it and sets AdsWL::bUpdateImageToBtn. Otherwise the file is left as it
    // was and the reason is logged.
    static engine::Routine DownloadFile(std::string url, std::filesystem::path filePath, ContentCheck check = {});
};

}  // namespace tf
