/*
 * Reads whole files within a size limit and replaces files by renaming a finished copy over them.
 * ReplaceFile creates a TempFile beside the target, writes, flushes and closes it, renames it,
 * then flushes the folder; that order keeps half-written bytes from appearing under the target's
 * name. TempFile's name pattern is the one IsTemporaryName tests, so the two must change together.
 */
#include "engine/io/FileReplace.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace engine::io {

namespace {

// The constant false lets a bool function report and leave in one statement; a null error just
// drops the text.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

std::string Reason(int err) { return std::generic_category().message(err); }

constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::size_t kTempUnique = 6;  // the X's that mkstemps replaces

// "<name>.XXXXXX.tmp", as TempFile names its files.
bool IsTemporaryName(std::string_view name) {
    if (!name.ends_with(kTempSuffix)) return false;
    name.remove_suffix(kTempSuffix.size());
    // At least one character, the dot and the six unique ones must remain. "a.Xy12Zq.tmp" leaves 8
    // characters with the dot at index 1 and passes; ".Xy12Zq.tmp" leaves 7 and fails.
    if (name.size() < kTempUnique + 2 || name[name.size() - kTempUnique - 1] != '.') return false;
    const std::string_view unique = name.substr(name.size() - kTempUnique);
    return std::all_of(unique.begin(), unique.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// A temporary file beside the target; removed again unless it was renamed into place.
class TempFile {
public:
    explicit TempFile(const std::filesystem::path& target)
        : path_(target.string() + "." + std::string(kTempUnique, 'X') + std::string(kTempSuffix)) {
        // mkstemps writes the chosen name into path_ itself, so path() is the real name from here
        // on. The suffix length tells it where the X's end.
        fd_ = mkstemps(path_.data(), static_cast<int>(kTempSuffix.size()));
        created_ = fd_ >= 0;
    }
    ~TempFile() {
        if (fd_ >= 0) close(fd_);
        // created_ is kept apart from fd_ because Close resets fd_, yet the file must still be
        // removed if the rename then fails.
        if (created_ && !renamed_) unlink(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    bool Close() {
        const int rc = close(fd_);
        // Cleared even when close fails, so the destructor cannot close the same number again
        // after it may have been given to another file.
        fd_ = -1;
        return rc == 0;
    }
    void Renamed() { renamed_ = true; }

private:
    std::string path_;
    int fd_ = -1;
    bool created_ = false;
    bool renamed_ = false;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take only part of the bytes; the rest goes round again.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Flushes the directory entry, so that the rename itself lasts through a power loss. Failures are
// ignored, as the new file is already in place.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes, std::string* error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        Fail(error, fmt::format("Could not read file \"{}\": {}", file.string(), ec.message()));
        return std::nullopt;
    }
    if (size > maxBytes) {
        Fail(error, fmt::format("File \"{}\" is {} bytes, more than the {} allowed", file.string(), size, maxBytes));
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Fail(error, fmt::format("Could not open file \"{}\"", file.string()));
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank after its size was taken gives a short count and is refused; bytes added
    // since then are not read.
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        Fail(error, fmt::format("Could not read all of file \"{}\"", file.string()));
        return std::nullopt;
    }
    return bytes;
}

bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return Fail(error, fmt::format("Could not create folder \"{}\": {}", folder.string(), ec.message()));
    }
    TempFile temp(file);
    if (temp.fd() < 0)
        return Fail(error, fmt::format("Could not create a file beside \"{}\": {}", file.string(), Reason(errno)));
    // The flush comes before the rename, or a crash could leave the target's name on data that
    // never reached the disk.
    if (!WriteAll(temp.fd(), bytes) || fsync(temp.fd()) != 0)
        return Fail(error, fmt::format("Could not write \"{}\": {}", temp.path(), Reason(errno)));
    // close can still report a write error, so it is checked while the old file is untouched.
    if (!temp.Close()) return Fail(error, fmt::format("Could not write \"{}\": {}", temp.path(), Reason(errno)));
    if (std::rename(temp.path().c_str(), file.c_str()) != 0)
        return Fail(error, fmt::format("Could not replace \"{}\": {}", file.string(), Reason(errno)));
    temp.Renamed();
    SyncFolder(folder);
    return true;
}

bool IsReplaceFileTemporary(const std::filesystem::path& file) { return IsTemporaryName(file.filename().string()); }

int RemoveLeftoverTemporaries(const std::filesystem::path& folder) noexcept {
    int removed = 0;
    try {
        std::error_code ec;
        // An error in ec ends the walk, so a missing folder gives 0; entryEc is separate so that
        // trouble with one entry only skips that entry.
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code entryEc;
            if (!it->is_regular_file(entryEc) || !IsTemporaryName(it->path().filename().string())) continue;
            if (std::filesystem::remove(it->path(), entryEc)) ++removed;
        }
    } catch (...) {
    }
    return removed;
}

}  // namespace engine::io
