#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace tf::app {

// Makes the generated textures and the built-in sounds on worker threads while the main thread
// opens the window and makes its GL context, so that the first scene finds them made instead of
// painting and synthesising them one after another. Loads of one still being made wait for it.
// The workers are joined when it goes.
class AssetWarmup {
public:
    AssetWarmup(std::vector<std::string> textures, std::vector<std::string> clips, unsigned workers);
    ~AssetWarmup();
    AssetWarmup(const AssetWarmup&) = delete;
    AssetWarmup& operator=(const AssetWarmup&) = delete;

    // Everything the game makes itself: every generated texture and built-in sound.
    static std::unique_ptr<AssetWarmup> Everything();

private:
    void Work();

    std::vector<std::string> textures_, clips_;
    std::atomic<std::size_t> next_{0};
    std::vector<std::thread> workers_;
};

}  // namespace tf::app
