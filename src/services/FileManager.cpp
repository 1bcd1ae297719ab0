/*
 * Turns file names into paths and reads, writes, prunes and downloads the promotion files. A
 * picture name has to pass WhyNot before PicturePath joins it to the picture folder, so a refused
 * name never yields a path. A download is stored only after the transfer, the empty-body test and
 * the caller's check have passed in that order. A successful save then raises
 * AdsWL::bUpdateImageToBtn, the shared flag that asks for the textures to be loaded again.
 */
#include "services/FileManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileReplace.h"
#include "engine/io/WebTransfers.h"
#include "services/AdsWL.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace tf {

using engine::Log;

std::filesystem::path FileManager::PathForFile(std::string_view filename) {
    const std::filesystem::path name(filename);
    if (name.is_absolute()) return name;
    return engine::io::DataFolder::Get() / name;
}

namespace {

constexpr std::size_t kMaxPictureName = 100;
constexpr std::array<std::string_view, 3> kPictureExtensions{".png", ".jpg", ".jpeg"};
// Device names that cannot be files on some systems, whatever extension follows them.
constexpr std::array<std::string_view, 22> kReservedStems{
    "con",  "prn",  "aux",  "nul",  "com1", "com2", "com3", "com4", "com5", "com6", "com7",
    "com8", "com9", "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9"};

// Compares ranges by hand because std::isalnum depends on the locale and is undefined for negative
// char values, which bytes of non-ASCII names can be.
bool IsAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Returns the reason for refusing a name, or an empty string when it is acceptable. The empty test
// has to come first, since front() on an empty view is undefined.
std::string WhyNot(std::string_view filename) {
    if (filename.empty()) return "it is empty";
    if (filename.size() > kMaxPictureName) return fmt::format("it is longer than {} bytes", kMaxPictureName);
    // Together with the character set below, this keeps the name a single path component:
    // separators are excluded and "." or ".." cannot pass.
    if (!IsAsciiAlnum(filename.front())) return "it does not start with a letter or digit";
    if (!std::all_of(filename.begin(), filename.end(),
                     [](char c) { return IsAsciiAlnum(c) || c == '_' || c == '-' || c == '.'; }))
        return "it holds characters other than letters, digits, '_', '-' and '.'";
    const std::string lower = Lower(filename);
    if (std::none_of(kPictureExtensions.begin(), kPictureExtensions.end(),
                     [&](std::string_view e) { return lower.ends_with(e); }))
        return "it does not end in .png, .jpg or .jpeg";
    // The stem ends at the first dot, not the last: "CON.old.png" gives "con" and is refused,
    // while "console.png" gives "console" and passes. It is a view into lower, which therefore has
    // to stay alive through the search.
    const std::string_view stem = std::string_view(lower).substr(0, lower.find('.'));
    if (std::find(kReservedStems.begin(), kReservedStems.end(), stem) != kReservedStems.end())
        return "the system reserves that name";
    return {};
}

std::filesystem::path PictureFolder() { return engine::io::DataFolder::Get() / FileManager::kPictureFolder; }

}  // namespace

std::optional<std::filesystem::path> FileManager::PicturePath(std::string_view filename, std::string* why) {
    std::string reason = WhyNot(filename);
    if (reason.empty()) return PictureFolder() / filename;
    if (why) *why = std::move(reason);
    return std::nullopt;
}

// An empty keep list removes every regular file in the picture folder. Names are compared exactly,
// so a difference in case alone counts as unused.
void FileManager::RemoveUnusedFiles(const std::vector<std::string>& keep) {
    engine::io::RemoveLeftoverTemporaries(engine::io::DataFolder::Get());
    const std::filesystem::path folder = PictureFolder();
    engine::io::RemoveLeftoverTemporaries(folder);
    std::error_code ec;
    // The error_code forms keep a missing folder or a failed step from throwing; either just ends
    // the loop. Removal has its own removeEc, so one file that cannot be deleted does not stop the
    // rest.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (std::find(keep.begin(), keep.end(), name) != keep.end()) continue;
        std::error_code removeEc;
        if (it->is_regular_file(removeEc) && std::filesystem::remove(it->path(), removeEc))
            Log::Infof("WL: removed the picture \"{}\", which no promoted item uses", name);
    }
}

bool FileManager::FitsPictureFolder(const std::filesystem::path& file, std::size_t bytes, std::string* why) {
    std::uintmax_t held = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(PictureFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code sizeEc;
        // The file about to be replaced is left out, because its old bytes go away. The paths have
        // to be spelled alike to match, as they are when file comes from PicturePath.
        if (it->path() == file || !it->is_regular_file(sizeEc)) continue;
        const auto size = it->file_size(sizeEc);
        if (!sizeEc) held += size;
    }
    // Reaching the limit exactly is allowed: with 30 MiB in other files, a 2 MiB picture fits and
    // one byte more does not. If the folder cannot be listed, held stays 0 and only the new bytes
    // count.
    if (held + bytes <= kMaxPictureFolderBytes) return true;
    if (why)
        *why = fmt::format("the picture folder would hold {} bytes, more than the {} allowed", held + bytes,
                           kMaxPictureFolderBytes);
    return false;
}

std::optional<std::string> FileManager::ReadFile(const std::filesystem::path& filePath, std::string* error) {
    Log::Info("ReadFile");
    return engine::io::ReadWholeFile(filePath, kMaxFileBytes, error);
}

bool FileManager::SaveNativeFile(std::string_view bytes, const std::filesystem::path& path) {
    std::string error;
    if (engine::io::ReplaceFile(path, bytes, &error)) return true;
    Log::Error(error);
    return false;
}

// The url, path and check are taken by value because the routine suspends: its frame has to own
// them after the caller's arguments are gone.
engine::Routine FileManager::DownloadFile(std::string url, std::filesystem::path filePath, ContentCheck check) {
    engine::io::WebRequest::Options options;
    options.maxBytes = kMaxFileBytes;
    auto request = engine::io::WebTransfers::Of(engine::World::Current()).Get(url, options);
    // The lambda borrows a raw pointer, which stays valid because request lives in the routine's
    // frame for the whole wait.
    const engine::io::WebRequest* pending = request.get();
    co_await engine::WaitUntil([pending] { return pending->isDone(); });
    if (!request->succeeded()) {
        Log::Warningf("Download of {} failed: {}; \"{}\" is kept as it was", url, request->error(), filePath.string());
        co_return;
    }
    if (request->text().empty()) {
        Log::Warningf("Download of {} was empty; \"{}\" is kept as it was", url, filePath.string());
        co_return;
    }
    std::string why;
    // An empty check accepts any body; it has to be tested first, since calling an empty
    // std::function throws.
    if (check && !check(request->text(), &why)) {
        Log::Warningf("Download of {} is refused: {}; \"{}\" is kept as it was", url, why, filePath.string());
        co_return;
    }
    if (SaveNativeFile(request->text(), filePath)) AdsWL::bUpdateImageToBtn = true;
}

}  // namespace tf
