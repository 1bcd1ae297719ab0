#pragma once

#include "engine/math/Types.h"

namespace tf {

// One hit direction the HUD shows: where the attacker stood and how visible the mark still is.
struct DamageIndicator {
    float indicatorAngle = 0;
    engine::Vector3 damageDir{0, 0, 0};
    float indicatorAlpha = 0;

    DamageIndicator(engine::Vector3 dir, float alpha) : damageDir(dir), indicatorAlpha(alpha) {}
};

}  // namespace tf
