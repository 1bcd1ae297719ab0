/*
 * Paints the front ad of the world's DesktopAdDisplay and turns a press on its close button into
 * CloseFront. The display owns the ads; this component only reads the front one on each OnGUI and
 * keeps the two textures, which are computed in code when an ad first shows. Sizes are worked out
 * again from the current screen on every pass, so a resize needs no handling of its own.
 */
#include "platform/ads/DesktopAdOverlay.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Texture.h"
#include "engine/ui/Gui.h"
#include "engine/ui/UiSystem.h"
#include "platform/ads/DesktopAdDisplay.h"

#include <fmt/format.h>
#include <cmath>
#include <iterator>

namespace tf::ads {
namespace {

// A diagonal two-tone banner, so the ad reads as a picture rather than a blank panel.
std::shared_ptr<engine::Texture> MakePicture() {
    constexpr int kW = 64, kH = 36;
    std::vector<std::uint8_t> rgba(kW * kH * 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Bands are six pixels wide along x + y: sums 0 to 5 are light, 6 to 11 dark, 12 to 17
            // light again.
            const bool stripe = ((x + y) / 6) % 2 == 0;
            auto* p = &rgba[static_cast<std::size_t>((y * kW + x) * 4)];
            p[0] = stripe ? 32 : 24;
            p[1] = stripe ? 96 : 72;
            p[2] = stripe ? 168 : 130;
            p[3] = 255;
        }
    return engine::Texture::FromPixels(kW, kH, std::move(rgba));
}

// A red disc with a white cross.
std::shared_ptr<engine::Texture> MakeCloseButton() {
    constexpr int kS = 32;
    // Zero-filled, so the pixels skipped outside the disc stay fully transparent.
    std::vector<std::uint8_t> rgba(kS * kS * 4, 0);
    for (int y = 0; y < kS; ++y)
        for (int x = 0; x < kS; ++x) {
            // 15.5 is the middle of pixels 0 to 31, which keeps the disc and the cross
            // symmetrical.
            const float dx = static_cast<float>(x) - 15.5f, dy = static_cast<float>(y) - 15.5f;
            if (dx * dx + dy * dy > 15.5f * 15.5f) continue;
            // White means close to either diagonal and within 9 of the centre column. At (10, 10)
            // both offsets are -5.5, so the pixel is white; at (15, 20) they are -0.5 and 4.5, a
            // difference of 4, so it is red.
            const bool cross = std::abs(std::abs(dx) - std::abs(dy)) < 2.5f && std::abs(dx) < 9;
            auto* p = &rgba[static_cast<std::size_t>((y * kS + x) * 4)];
            p[0] = cross ? 255 : 200;
            p[1] = cross ? 255 : 40;
            p[2] = cross ? 255 : 40;
            p[3] = 255;
        }
    return engine::Texture::FromPixels(kS, kS, std::move(rgba));
}

}  // namespace

engine::Rect DesktopAdOverlay::CloseButtonRect(float screenWidth, float screenHeight) {
    // Nine percent of the shorter side, but at least 40. On 1920 x 1080 the size is 97.2, the left
    // edge 1793.64 and the top 29.16, which leaves the same 29.16 margin on the right.
    const float size = std::max(40.0f, std::min(screenWidth, screenHeight) * 0.09f);
    return {screenWidth - size * 1.3f, size * 0.3f, size, size};
}

void DesktopAdOverlay::OnGUI() {
    auto& display = DesktopAdDisplay::Of(world());
    const ShownAd* ad = display.Front();
    if (!ad) return;
    const auto* ui = world().GetSystem<engine::UiSystem>();
    const engine::Vector2 screen = ui ? ui->screenSize() : engine::Draw2D::screenSize();
    if (!picture_) picture_ = MakePicture();
    if (!close_) close_ = MakeCloseButton();
    DrawAd(*ad, screen.x, screen.y);
    // Has to come after DrawAd: CloseFront removes the entry that ad points into, so ad must not
    // be read past this line.
    if (engine::GUI::Button(CloseButtonRect(screen.x, screen.y), close_)) display.CloseFront();
}

void DesktopAdOverlay::DrawAd(const ShownAd& ad, float width, float height) {
    engine::GUI::DrawTexture({0, 0, width, height}, picture_);
    const float text = std::max(18.0f, height * 0.06f);
    const bool rewarded = ad.format == AdFormat::RewardedVideo;
    title_.clear();
    fmt::format_to(std::back_inserter(title_), "{} {}", ad.network, rewarded ? "rewarded video" : "advertisement");
    engine::Draw2D::Text(title_,
                         {0, height * 0.4f, width, text * 1.5f}, text, engine::Color{1, 1, 1, 1},
                         engine::TextAlignH::Center, engine::TextAlignV::Middle);
    if (rewarded && ad.closesAt) {
        // The display closes ads only at the end of the frame, so the time may already have passed
        // here; the clamp keeps the countdown from going negative.
        const double left = std::max(0.0, *ad.closesAt - world().clock().time);
        countdown_.clear();
        // Rounded up, so 0.4 seconds left still reads 1 and 0 appears only once the time has come.
        fmt::format_to(std::back_inserter(countdown_), "Reward in {}", static_cast<int>(std::ceil(left)));
        engine::Draw2D::Text(countdown_,
                             {0, height * 0.4f + text * 1.8f, width, text}, text * 0.7f,
                             engine::Color{1, 0.9f, 0.4f, 1}, engine::TextAlignH::Center, engine::TextAlignV::Middle);
    }
}

void RegisterDesktopAdComponents() {
    engine::ComponentRegistry::Global().Register<DesktopAdOverlay>("DesktopAdOverlay");
}

}  // namespace tf::ads
