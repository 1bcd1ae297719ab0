#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine::io {

// Claims a data folder for one process: "<folder>/tidefront.lock" is held under an exclusive
// flock for the object's life, and the system frees it when the process ends, however it ends.
// A second claim on the same folder, from this or another process, fails at once. The file keeps
// the holder's process id, so that a refusal can name it.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "tidefront.lock";

    // The claim, or none with the reason in *error (the folder is held, or the file cannot be
    // made). The folder is created when missing.
    static std::unique_ptr<DataFolderLock> Claim(const std::filesystem::path& folder, std::string* error);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine::io
