/*
 * Claims the data folder, opens the store in it and installs that store as the current
 * PlayerPrefs; the destructor uninstalls it. Failed saves come back through a callback that shows
 * a toast.
 */
#include "app/RunSaves.h"

#include "engine/io/DataFolderLock.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/PrefsStore.h"
#include "ui/MessageWindow.h"

namespace tf::app {
namespace {
// Several failing writes in a row make one toast.
constexpr std::chrono::seconds kToastEvery{10};
}  // namespace

std::unique_ptr<RunSaves> RunSaves::Open(const std::filesystem::path& folder, std::string* error) {
    std::unique_ptr<RunSaves> saves(new RunSaves);
    saves->lock_ = engine::io::DataFolderLock::Claim(folder, error);
    if (!saves->lock_) return nullptr;
    saves->store_ = engine::io::PrefsStore::OpenIn(folder);
    if (!saves->store_) {
        *error = "no store could be opened, not even in memory";
        return nullptr;
    }
    // The callback holds a plain pointer, which stays good because the object lives on the heap
    // and owns the store that calls it.
    saves->store_->OnSaveFailed([raw = saves.get()](const std::string&) { raw->Tell(); });
    engine::io::PlayerPrefs::Use(saves->store_.get());
    return saves;
}

RunSaves::~RunSaves() {
    // Leaves PlayerPrefs alone if another store has been installed since.
    if (engine::io::PlayerPrefs::Current() == store_.get()) engine::io::PlayerPrefs::Use(nullptr);
}

bool RunSaves::AllSaved() const { return store_->AllSaved(); }

void RunSaves::Tell() {
    const auto now = std::chrono::steady_clock::now();
    MessageWindow* toast = MessageWindow::Instance.Get();
    // A default time point means nothing was told yet, so the first failure always passes.
    if (!toast || (lastTold_ != std::chrono::steady_clock::time_point{} && now - lastTold_ < kToastEvery)) return;
    lastTold_ = now;
    toast->ShowMessage(kNotSavedMessage);
}

}  // namespace tf::app
