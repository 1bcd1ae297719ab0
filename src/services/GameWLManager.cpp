/*
 * Keeps the list of promoted items, unique by package, and turns their stored picture files into
 * scaled textures. Loading goes through FileManager for the path and the bytes, then decodes,
 * resizes and uploads; a failure at any stage is logged and costs only that item its picture.
 */
#include "services/GameWLManager.h"

#include "engine/core/Log.h"
#include "engine/io/Picture.h"
#include "engine/render/Texture.h"
#include "services/FileManager.h"
#include "services/WLTAds.h"

#include <algorithm>

namespace tf {

using engine::Log;

// A replaced item moves to the end: adding A again to A, B gives B, A. Its old texture and
// hasShowCount go with it, so the new object's values apply.
void GameWLManager::addGameWL(GameWL gamewl) {
    std::erase_if(gameWLS, [&](const GameWL& g) { return g.package == gamewl.package; });
    gameWLS.push_back(std::move(gamewl));
}

void GameWLManager::loadTextures() {
    for (GameWL& g : gameWLS) {
        // Dropped first, so an item that fails below ends with no texture instead of a stale one.
        g.texture.reset();
        std::string error;
        const auto file = FileManager::PicturePath(g.filename, &error);
        if (!file) {
            Log::Warningf("WL: no picture for {:?}: the name {:?} is refused: {}", g.package, g.filename, error);
            continue;
        }
        auto bytes = FileManager::ReadFile(*file, &error);
        if (!bytes) {
            Log::Warning(error);
            continue;
        }
        auto picture = engine::io::DecodePicture(*bytes, &error);
        if (!picture) {
            Log::Warningf("WL: the picture {:?} of {:?} is not used: {}", g.filename, g.package, error);
            continue;
        }
        // The cast drops the fraction: a width of 101 at a scale of 0.5 becomes 50.
        const int w = static_cast<int>(static_cast<float>(picture->width) * WLTAds::xScale);
        const int h = static_cast<int>(static_cast<float>(picture->height) * WLTAds::yScale);
        auto scaled = engine::io::ResizeBilinear(*picture, w, h, &error);
        if (!scaled) {
            Log::Warningf("WL: the picture {:?} of {:?} is not used: {}", g.filename, g.package, error);
            continue;
        }
        g.texture = engine::Texture::FromPixels(scaled->width, scaled->height, std::move(scaled->rgba), g.filename);
    }
}

// Names come in list order, unchecked and with repeats when items share a file.
std::vector<std::string> GameWLManager::PictureNames() const {
    std::vector<std::string> names;
    for (const GameWL& g : gameWLS) names.push_back(g.filename);
    return names;
}

// Groups the states as GameWL::ShowsIconIn does; keep both switches in step, or icons would appear
// at another state's position.
engine::Vector2 GameWLManager::ShowPosFor(GameStateWLT state) const {
    switch (state) {
        case GameStateWLT::PAUSE:
        case GameStateWLT::GAMEPLAY:
        case GameStateWLT::GAMEOVER: return playShowPos;
        case GameStateWLT::EXIT: return exitShowPos;
        case GameStateWLT::MENU: return menuShowPos;
        case GameStateWLT::NONE: break;
    }
    return storeShowPos;
}

}  // namespace tf
