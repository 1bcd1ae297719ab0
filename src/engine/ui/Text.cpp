/*
 * Works out a label's size in pixels and draws it aligned in its screen rectangle. Draw asks
 * FittedPixelSize, which starts from the authored size and, with bestFit on, searches for a
 * smaller one, keeping the last result.
 */
#include "engine/ui/Text.h"

#include "engine/core/Transform.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

float Text::pixelSize() const { return static_cast<float>(fontSize) * std::abs(transform().lossyScale().y); }

float Text::FittedPixelSize() const {
    const float size = pixelSize();
    if (!bestFit || text.empty() || size <= 1) return size;
    const Rect box = rectTransform().screenRect();
    const Vector2 boxSize{box.width, box.height};
    // Measuring is repeated only when one of these inputs differs from the last fit.
    if (fit_.text == text && fit_.size == size && fit_.box == boxSize && fit_.wrap == wrap) return fit_.fitted;
    auto fits = [&](float s) {
        const Vector2 m = Draw2D::MeasureText(text, s, wrap ? box.width : 0);
        return m.x <= box.width + 0.5f && m.y <= box.height + 0.5f;
    };
    float fitted = size;
    if (!fits(fitted)) {
        // Halving finds the largest whole pixel size that fits, down to one pixel.
        float lo = 1, hi = size;
        // lo is the best size so far and hi one that failed. From size 20, where 13 is the largest
        // fit, mid runs 10, 15, 12, 13, 14 and then 13 again, which ends the loop. If nothing
        // fits, lo stays 1.
        while (hi - lo > 0.5f) {
            const float mid = std::floor((lo + hi) * 0.5f);
            if (mid <= lo) break;
            if (fits(mid))
                lo = mid;
            else
                hi = mid;
        }
        fitted = lo;
    }
    fit_ = {text, size, boxSize, wrap, fitted};
    return fitted;
}

void Text::Draw() const {
    const Color c = drawColor();
    const float size = FittedPixelSize();
    if (text.empty() || c.a <= 0 || size <= 0) return;
    // Relies on Anchor listing its values row by row, three to a row: MiddleRight is 5, so column
    // 2 and row 1.
    const int a = static_cast<int>(alignment);
    const auto h = static_cast<TextAlignH>(a % 3);
    const auto v = static_cast<TextAlignV>(a / 3);
    Draw2D::Text(text, rectTransform().screenRect(), size, c, h, v, wrap);
}

}  // namespace engine
