#pragma once

// Authored curves and colour gradients. Their keys are plain public vectors so that content can
// fill them; keys may come in any order.
#include "engine/math/Types.h"

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// Cubic Hermite between neighbouring keys; before the first key and after the last the curve holds
// that key's value. An empty curve is 0 everywhere. Keys sharing a time make a step: the first one
// listed ends the segment before, the last one listed starts the segment after.
class AnimationCurve {
public:
    std::vector<Keyframe> keys;

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);
    // Flat tangents at both ends: slow start, slow stop.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
};

struct GradientColorKey {
    float time = 0;
    Color color;
    friend bool operator==(const GradientColorKey&, const GradientColorKey&) = default;
};

struct GradientAlphaKey {
    float time = 0;
    float alpha = 1;
    friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

// Colour from the colour keys (their alpha unused) and alpha from the alpha keys, each blended
// linearly between neighbouring keys and held beyond the end keys. Without colour keys the colour is
// white; without alpha keys the alpha is 1.
class Gradient {
public:
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    Color Evaluate(float time) const;
};

}  // namespace engine
