/*
 * Makes one process the holder of a data folder through a non-blocking exclusive flock on a file
 * inside it. Claim opens the file, locks it and only then writes its process id, which HolderOf
 * reads back when a later claim is refused. The open descriptor carries the lock and passes to the
 * returned object.
 */
#include "engine/io/DataFolderLock.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>

namespace engine::io {

namespace {

std::string Reason(int err) { return std::generic_category().message(err); }

// The process id the holder wrote, as text; empty when there is none.
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return {};
    std::string_view holder(text, static_cast<std::size_t>(n));
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.remove_suffix(1);
    return std::string(holder);
}

}  // namespace

// error must not be null: the failure paths write through it unchecked.
std::unique_ptr<DataFolderLock> DataFolderLock::Claim(const std::filesystem::path& folder, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        *error = fmt::format("cannot create the data folder {}: {}", folder.string(), ec.message());
        return nullptr;
    }
    const std::filesystem::path file = folder / kFileName;
    // There is no O_TRUNC because the lock is not yet won, and truncating would wipe the holder's
    // process id. O_CLOEXEC keeps an exec'd program from inheriting the descriptor and with it the
    // lock.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = fmt::format("cannot open {}: {}", file.string(), Reason(errno));
        return nullptr;
    }
    int rc;
    do rc = flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved first, since pread and close may change errno.
        const int err = errno;
        const std::string holder = HolderOf(fd);
        close(fd);
        if (err == EWOULDBLOCK)
            *error = fmt::format("the data folder {} is in use by another copy of the game{}", folder.string(),
                                 holder.empty() ? "" : fmt::format(" (process {})", holder));
        else
            *error = fmt::format("cannot lock {}: {}", file.string(), Reason(err));
        return nullptr;
    }
    // Only the holder writes; a failure here costs a refusal its process id, nothing more.
    const std::string pid = fmt::format("{}\n", getpid());
    // Truncating drops the rest of a longer old id: "87\n" written over "54321\n" would otherwise
    // leave "87\n21\n".
    const bool named =
        ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    if (!named) Log::Warningf("cannot write the process id into {}: {}", file.string(), Reason(errno));
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    // Closing the only descriptor releases the lock; the file stays for the next claim.
    close(fd_);
}

}  // namespace engine::io
