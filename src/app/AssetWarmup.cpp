/*
 * Loads named textures and clips on worker threads that draw indices from one shared atomic
 * counter, so no name is taken twice.
 */
#include "app/AssetWarmup.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"
#include "world/GameSounds.h"

#include <algorithm>
#include <memory>

namespace tf::app {

AssetWarmup::AssetWarmup(std::vector<std::string> textures, std::vector<std::string> clips, unsigned workers)
    : textures_(std::move(textures)), clips_(std::move(clips)) {
    // Threads start only here, once the lists and counter they read are initialised.
    for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
}

AssetWarmup::~AssetWarmup() {
    // Nothing stops the workers early: this blocks until the whole list is loaded.
    for (auto& worker : workers_) worker.join();
}

std::unique_ptr<AssetWarmup> AssetWarmup::Everything() {
    // One core is left to the main thread.
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    // Eight cores give 4 workers; an unknown count (0) is raised to 2 and gives 1.
    return std::make_unique<AssetWarmup>(engine::Texture::GeneratedNames(), sounds::AllNames(),
                                         std::min(4u, cores - 1));
}

void AssetWarmup::Work() {
    // Textures first, taken in turn by every worker; then the sounds.
    for (std::size_t i; (i = next_++) < textures_.size() + clips_.size();) {
        // With 10 textures, index 12 is clip 2.
        if (i < textures_.size())
            engine::Texture::Load(textures_[i]);
        else
            engine::AudioClip::Load(clips_[i - textures_.size()]);
    }
}

}  // namespace tf::app
