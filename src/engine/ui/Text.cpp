#include "engine/ui/Text.h"

#include "engine/core/Transform.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

float Text::pixelSize() const { return static_cast<float>(fontSize) * std::abs(transform().lossyScale().y); }

void Text::Draw() const {
    const Color c = drawColor();
    const float size = pixelSize();
    if (text.empty() || c.a <= 0 || size <= 0) return;
    const int a = static_cast<int>(alignment);
    const auto h = static_cast<TextAlignH>(a % 3);
    const auto v = static_cast<TextAlignV>(a / 3);
    Draw2D::Text(text, rectTransform().screenRect(), size, c, h, v, wrap);
}

}  // namespace engine
