#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"
#include "services/AdsWL.h"

#include <memory>
#include <string>
#include <vector>

namespace tf {

// The promotion overlay: at start it applies the cached configuration and requests a new one;
// in every GUI pass it draws the icon row for the game state and, now and then, a full-screen
// picture. Lives on the persistent advertising object.
class WLTAds final : public engine::Behaviour {
public:
    static inline float xScale = 1;
    static inline float yScale = 1;
    static inline engine::Handle<WLTAds> wltAds;
    static inline AdsWL adsWL;

    std::shared_ptr<engine::Texture> gameImg;    // default icon picture (authored)
    std::shared_ptr<engine::Texture> gameClose;  // close-button picture (authored)
    std::shared_ptr<engine::Texture> gameImgTmp;
    std::shared_ptr<engine::Texture> gameCloseTmp;
    float startx = 20;
    float starty = 10;
    float space = 10;
    bool bSwitchPage = true;
    float preShowTime = 0;  // game time of the last full-screen showing or close; 0: never
    bool bShowFullAds = false;

    void Start() override;
    void OnGUI() override;

    // Starts a picture download for every item, or for one.
    void DownloadImg();
    void DownloadImg(const GameWL& gamewl);
    void ShowAdsBtn(const GameWL& gamewl);
    void ShowAdsFullads(const GameWL& gamewl);

    // Opens what an item's tap opens: a web address, or an application's store page.
    static void OpenPackage(const std::string& package);
    // Whether downloaded bytes are a picture the overlay can use.
    static bool IsUsablePicture(std::string_view bytes, std::string* why);

    static constexpr auto fields =
        engine::authored(engine::field("gameImg", &WLTAds::gameImg), engine::field("gameClose", &WLTAds::gameClose));

private:
    // The picture an item is drawn with: its own, else the default icon.
    std::shared_ptr<engine::Texture> PictureOf(const GameWL& gamewl) const;
};

}  // namespace tf
