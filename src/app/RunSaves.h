#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace engine::io {
class DataFolderLock;
class PrefsStore;
}  // namespace engine::io

namespace tf::app {

// The saves of one run: the data folder claimed for this process, the store opened in it and
// installed for the game, and the player told (by the toast, at most every few seconds) when a
// change could not be saved. The store tries such changes again at the next write.
class RunSaves {
public:
    // None, with the reason in *error, when the folder is held by another copy of the game or
    // cannot be claimed.
    static std::unique_ptr<RunSaves> Open(const std::filesystem::path& folder, std::string* error);
    ~RunSaves();
    RunSaves(const RunSaves&) = delete;
    RunSaves& operator=(const RunSaves&) = delete;

    // Whether every change of this run reached the file.
    bool AllSaved() const;

    static constexpr const char* kNotSavedMessage = "Progress could not be saved; the game will try again";

private:
    RunSaves() = default;
    void Tell();

    std::unique_ptr<engine::io::DataFolderLock> lock_;
    std::unique_ptr<engine::io::PrefsStore> store_;
    std::chrono::steady_clock::time_point lastTold_{};
};

}  // namespace tf::app
