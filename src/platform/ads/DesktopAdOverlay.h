#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace engine {
class Texture;
struct Rect;
}  // namespace engine

namespace tf::ads {

struct ShownAd;

// Draws the simulated networks' full-screen ad over everything: a picture, the network's name,
// a close button and, for a rewarded video, the seconds left until it ends by itself. Tapping
// close is the viewer closing the ad, reported as the real SDKs report it.
class DesktopAdOverlay final : public engine::Component {
public:
    void OnGUI() override;

    // Where the close button of the ad in front lies on a screen of this size.
    static engine::Rect CloseButtonRect(float screenWidth, float screenHeight);

private:
    void DrawAd(const ShownAd& ad, float width, float height);

    std::shared_ptr<engine::Texture> picture_;
    std::shared_ptr<engine::Texture> close_;
    // The lines written each frame while an ad shows, kept for their storage.
    std::string title_;
    std::string countdown_;
};

void RegisterDesktopAdComponents();

}  // namespace tf::ads
