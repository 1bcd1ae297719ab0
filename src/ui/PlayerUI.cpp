/*
 * Draws the blood splatters over the window on each GUI pass, reading health afresh from the
 * HealthController. Shows decides whether to draw at all, and Alpha sets the strength of each
 * layer.
 */
#include "ui/PlayerUI.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Gui.h"
#include "player/HealthController.h"

namespace tf {

float PlayerUI::Alpha(float health, float scale) { return engine::Clamp01(1 - health / scale); }

void PlayerUI::OnGUI() {
    const HealthController* health = damController.Get();
    // Passing Shows also means the maximum is above zero, so Alpha does not divide by zero.
    if (!health || !Shows(health->CurrentHP, health->maxHP)) return;
    const float h = health->CurrentHP, m = health->maxHP;
    const engine::Vector2 screen = engine::Input::windowSize();
    const engine::Rect whole{0, 0, screen.x, screen.y};
    // Smaller scales start later: at 50 of 100 health the alphas are 0.5, about 0.29 and 0; at 20
    // they are 0.8, about 0.71 and 0.43.
    const struct {
        const std::shared_ptr<engine::Texture>& texture;
        float scale;
    } layers[] = {{bloodScreenLow, m}, {bloodScreenMedium, 0.7f * m}, {bloodScreenHigh, 0.35f * m}};
    for (const auto& layer : layers) {
        engine::GUI::SetColor({1, 1, 1, Alpha(h, layer.scale)});
        if (layer.texture) engine::GUI::DrawTexture(whole, layer.texture);
    }
    // The GUI colour stays set after this call, so white is restored for whatever draws next.
    engine::GUI::SetColor({1, 1, 1, 1});
}

}  // namespace tf
