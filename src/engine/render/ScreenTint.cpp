/*
 * OnGUI covers the screen with one quad, its opacity the clamped alpha times the colour's own;
 * zero draws nothing.
 */
#include "engine/render/ScreenTint.h"

#include "engine/render/Draw2D.h"

#include <algorithm>

namespace engine {

void ScreenTint::OnGUI() {
    const float a = std::clamp(alpha, 0.0f, 1.0f) * color.a;
    if (a <= 0 || !Draw2D::active()) return;
    const Vector2 screen = Draw2D::screenSize();
    Draw2D::Quad(Rect(0, 0, screen.x, screen.y), {color.r, color.g, color.b, a}, texture);
}

}  // namespace engine
