#pragma once

#include "engine/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

// Files of the promotion list: where they live, reading, writing and downloading them.
class FileManager {
public:
    // Files and downloads larger than this are refused.
    static constexpr std::size_t kMaxFileBytes = 8u * 1024u * 1024u;
    // The folder of the promotion pictures, inside the data folder, and what it may hold in all.
    static constexpr std::string_view kPictureFolder = "promo_pictures";
    static constexpr std::uintmax_t kMaxPictureFolderBytes = 32u * 1024u * 1024u;

    // Says whether downloaded bytes may be stored; false with the reason otherwise.
    using ContentCheck = std::function<bool(std::string_view bytes, std::string* why)>;

    // The file in the run's data folder; a rooted name is returned unchanged.
    static std::filesystem::path PathForFile(std::string_view filename);
    // Where a picture named by the promotion server is kept: the picture folder joined with a name
    // of letters, digits, '_', '-' and '.', starting with a letter or digit, ending in .png, .jpg
    // or .jpeg, at most 100 bytes and not a name the system reserves (CON, NUL, COM1, ...). None,
    // with the reason in *why, for any other name.
    static std::optional<std::filesystem::path> PicturePath(std::string_view filename, std::string* why = nullptr);
    // Removes what interrupted writes left in the data and picture folders, and the pictures not
    // named in `keep`.
    static void RemoveUnusedFiles(const std::vector<std::string>& keep);
    // Whether `bytes` may replace `file` in the picture folder without the folder holding more
    // than kMaxPictureFolderBytes; false with the reason otherwise.
    static bool FitsPictureFolder(const std::filesystem::path& file, std::size_t bytes, std::string* why);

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
