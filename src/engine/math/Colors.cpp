/*
 * Blends colours by running each channel through the scalar LerpUnclamped; the clamped form only
 * limits t first.
 */
#include "engine/math/Colors.h"

#include "engine/math/Mathf.h"

namespace engine {

Color Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

Color LerpUnclamped(const Color& a, const Color& b, float t) {
    return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t),
            LerpUnclamped(a.a, b.a, t)};
}

}  // namespace engine
