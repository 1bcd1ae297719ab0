/*
 * Applies the cached promotion list, starts the request for a new one, and draws the promoted
 * items in the GUI pass. Start has to run first, as it sets the scale and makes the fallback icon
 * and close button that drawing uses. OnGUI then resets the icon row's origin and walks the items:
 * type 0 goes into the row, type 1 may open over the screen. The full-screen picture is paced by
 * three members that outlast a pass: bSwitchPage, bShowFullAds and preShowTime.
 */
#include "services/WLTAds.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Picture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Gui.h"
#include "platform/store/StoreBridge.h"
#include "services/FileManager.h"
#include "services/GameR.h"
#include "services/U3dCall.h"

namespace tf {

using engine::GUI;
using engine::Log;
using engine::Rect;

namespace {

// The reference frame is 800 units wide.
constexpr float kReferenceWidth = 800;

// Returns null for a missing source and, after a warning, for a failed resize, so users of the
// copy must cope with no picture. Sizes are cut to whole pixels: at a scale of 1.25 a height of 46
// becomes 57.5, then 57.
std::shared_ptr<engine::Texture> ScaledCopy(const std::shared_ptr<engine::Texture>& source, float width, float height) {
    if (!source) return nullptr;
    const engine::io::Picture picture{source->width(), source->height(), source->pixels()};
    std::string error;
    auto scaled = engine::io::ResizeBilinear(picture, static_cast<int>(width), static_cast<int>(height), &error);
    if (!scaled) {
        Log::Warningf("WL: the picture \"{}\" is not used: {}", source->name(), error);
        return nullptr;
    }
    return engine::Texture::FromPixels(scaled->width, scaled->height, std::move(scaled->rgba), source->name());
}

float Width(const std::shared_ptr<engine::Texture>& t) { return t ? static_cast<float>(t->width()) : 0.0f; }
float Height(const std::shared_ptr<engine::Texture>& t) { return t ? static_cast<float>(t->height()) : 0.0f; }

}  // namespace

void WLTAds::Start() {
    // A window 1200 wide gives 1.5, so the default icon becomes 90 by 90 pixels.
    xScale = engine::Input::windowSize().x / kReferenceWidth;
    // Both axes follow the width, so that pictures keep their proportions.
    yScale = xScale;
    wltAds = this;

    std::string error;
    // The cache is applied before unused files are removed, because the names to keep are asked of
    // the manager. A cache that can't be read or parsed is logged, and the start goes on.
    if (auto cache = FileManager::ReadFile(FileManager::PathForFile(AdsWL::kCacheFile), &error)) {
        if (!adsWL.ParseWeaponsXml(*cache, &error)) Log::Warning(error);
    } else {
        Log::Warning(error);
    }
    // Only one copy runs on a data folder, so what is not in use now is left over from before.
    FileManager::RemoveUnusedFiles(AdsWL::gameWLManager.PictureNames());
    AdsWL::gameWLManager.loadTextures();
    StartCoroutine(adsWL.getAds());

    gameImgTmp = ScaledCopy(gameImg, 60 * xScale, 60 * yScale);
    gameCloseTmp = ScaledCopy(gameClose, 45 * xScale, 46 * yScale);
}

void WLTAds::OnGUI() {
    GameWLManager& manager = AdsWL::gameWLManager;
    if (AdsWL::bUpdateImageToBtn) {
        manager.loadTextures();
        AdsWL::bUpdateImageToBtn = false;
    }
    const GameStateWLT state = GameR::gameState;
    const engine::Vector2 origin = manager.ShowPosFor(state);
    // The row starts afresh in each pass; ShowAdsBtn moves startx on as it draws.
    startx = origin.x * xScale;
    starty = origin.y * yScale;
    space = 5 * xScale;
    const float now = engine::Time::time();
    for (GameWL& g : manager.gameWLS) {
        if (g.adtype == 1) {
            if (state == GameStateWLT::GAMEPLAY || !g.texture) continue;
            // bSwitchPage is lowered on showing and raised on closing, so one showing is counted
            // once over its many passes. With showinterval 30, the first showing needs no wait;
            // closed at time 100, the next must wait until after 130. An item whose hasShowCount
            // has reached showcount opens no more.
            if (bSwitchPage && (preShowTime == 0 || now - preShowTime > static_cast<float>(g.showinterval)) &&
                g.hasShowCount < g.showcount) {
                bShowFullAds = true;
                bSwitchPage = false;
                preShowTime = now;
                ++g.hasShowCount;
            }
            if (bShowFullAds) ShowAdsFullads(g);
        } else if (g.adtype == 0 && g.ShowsIconIn(state)) {
            ShowAdsBtn(g);
        }
    }
}

std::shared_ptr<engine::Texture> WLTAds::PictureOf(const GameWL& gamewl) const {
    return gamewl.texture ? gamewl.texture : gameImgTmp;
}

// An item with neither its own picture nor the default icon takes no room in the row.
void WLTAds::ShowAdsBtn(const GameWL& gamewl) {
    const auto picture = PictureOf(gamewl);
    if (!picture) return;
    const Rect rect(startx, starty, Width(picture), Height(picture));
    if (GUI::Button(rect)) OpenPackage(gamewl.package);
    GUI::DrawTexture(rect, picture);
    startx += rect.width + space;
}

void WLTAds::ShowAdsFullads(const GameWL& gamewl) {
    const auto picture = PictureOf(gamewl);
    if (!picture) return;
    const engine::Vector2 screen = engine::Input::windowSize();
    const float w = Width(picture), h = Height(picture);
    // On an 800 by 480 screen a 600 by 400 picture lands at (100, 40), and a close button 45 wide
    // at x 655, inside its top right corner.
    const Rect rect((screen.x - w) / 2, (screen.y - h) / 2, w, h);
    const float closeW = Width(gameCloseTmp), closeH = Height(gameCloseTmp);
    const Rect close(rect.x + w - closeW, rect.y, closeW, closeH);
    // The close button is asked for first, so that it takes a tap on the corner it shares.
    const bool closed = gameCloseTmp && GUI::Button(close);
    const bool tapped = GUI::Button(rect);
    if (closed) {
        // The interval is counted again from the close, so time spent looking at the picture
        // doesn't shorten the wait.
        preShowTime = engine::Time::time();
        bShowFullAds = false;
        bSwitchPage = true;
    } else if (tapped) {
        OpenPackage(gamewl.package);
    }
    GUI::DrawTexture(rect, picture);
    if (gameCloseTmp) GUI::DrawTexture(close, gameCloseTmp);
}

void WLTAds::OpenPackage(const std::string& package) {
    // The prefix covers both http and https; other text is taken as an application's package name.
    if (package.starts_with("http"))
        platform::StoreBridge::Current().OpenUrl(package);
    else
        U3dCall::OpenDownload(package);
}

void WLTAds::DownloadImg() {
    for (const GameWL& g : AdsWL::gameWLManager.gameWLS) DownloadImg(g);
}

void WLTAds::DownloadImg(const GameWL& gamewl) {
    std::string why;
    auto file = FileManager::PicturePath(gamewl.filename, &why);
    if (!file) {
        Log::Warningf("WL: the picture of {:?} is not stored: the name {:?} is refused: {}", gamewl.package,
                      gamewl.filename, why);
        return;
    }
    // The folder's budget is checked when the bytes are there, against what the folder holds then.
    auto check = [target = *file](std::string_view bytes, std::string* reason) {
        return IsUsablePicture(bytes, reason) && FileManager::FitsPictureFolder(target, bytes.size(), reason);
    };
    // The check has its own copy of the path, since file is moved away in this call.
    StartCoroutine(FileManager::DownloadFile(gamewl.img, std::move(*file), std::move(check)));
}

bool WLTAds::IsUsablePicture(std::string_view bytes, std::string* why) {
    return engine::io::DecodePicture(bytes, why).has_value();
}

}  // namespace tf
