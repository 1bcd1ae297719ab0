#pragma once

// Colour blending, channel by channel, alpha included.
#include "engine/math/Types.h"

namespace engine {

Color Lerp(const Color& a, const Color& b, float t);
Color LerpUnclamped(const Color& a, const Color& b, float t);

}  // namespace engine
