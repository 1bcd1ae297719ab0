#include "services/GameWLManager.h"

#include "engine/core/Log.h"
#include "engine/io/Picture.h"
#include "engine/render/Texture.h"
#include "services/FileManager.h"
#include "services/WLTAds.h"

#include <algorithm>

namespace tf {

using engine::Log;

void GameWLManager::addGameWL(GameWL gamewl) {
    std::erase_if(gameWLS, [&](const GameWL& g) { return g.package == gamewl.package; });
    gameWLS.push_back(std::move(gamewl));
}

void GameWLManager::loadTextures() {
    for (GameWL& g : gameWLS) {
        g.texture.reset();
        if (!FileManager::IsPlainFileName(g.filename)) {
            Log::Warningf("WL: no picture for {:?}: {:?} is not a plain file name", g.package, g.filename);
            continue;
        }
        std::string error;
        auto bytes = FileManager::ReadFile(FileManager::PathForFile(g.filename), &error);
        if (!bytes) {
            Log::Warning(error);
            continue;
        }
        auto picture = engine::io::DecodePicture(*bytes, &error);
        if (!picture) {
            Log::Warningf("WL: the picture {:?} of {:?} is not used: {}", g.filename, g.package, error);
            continue;
        }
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
