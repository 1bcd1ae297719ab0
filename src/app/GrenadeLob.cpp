/*
 * Finds a throwing angle by trial: works out the reach of a drag-free throw at each whole degree
 * and keeps the angle that misses least.
 */
#include "app/GrenadeLob.h"

#include <cmath>
#include <limits>

namespace tf::app {

std::optional<float> LobAngle(float distance, float drop, float speed, float gravity, float farthest) {
    if (distance > farthest) return std::nullopt;
    constexpr float kRadiansPerDegree = 3.14159265f / 180;
    float best = 0, bestMiss = std::numeric_limits<float>::max();
    // A degree at a time: the throw whose reach comes nearest the distance.
    for (int degrees = -10; degrees <= 45; ++degrees) {
        const float a = static_cast<float>(degrees) * kRadiansPerDegree;
        const float up = speed * std::sin(a);
        // Level speed times flight time: at 45 degrees, speed 10, gravity 10 and drop 0 this is
        // 7.07 * 14.14 / 10, about 10.
        const float reach = speed * std::cos(a) * (up + std::sqrt(up * up + 2 * gravity * drop)) / gravity;
        // Strictly less, so of two equal misses the lower angle stays.
        if (std::abs(reach - distance) < bestMiss) {
            bestMiss = std::abs(reach - distance);
            best = static_cast<float>(degrees);
        }
    }
    return best;
}

}  // namespace tf::app
