#include "engine/math/Curve.h"

#include "engine/math/Colors.h"
#include "engine/math/Mathf.h"

#include <vector>

namespace engine {
namespace {

// The keys on either side of a time: before is the latest at or before it, after the earliest
// past it. Either is null beyond the ends. A linear scan, so keys need no sorting.
template <typename Key>
struct Bracket {
    const Key* before = nullptr;
    const Key* after = nullptr;

    // Position of the time between the two keys, 0..1; both keys must be present.
    float Fraction(float time) const { return (time - before->time) / (after->time - before->time); }
};

template <typename Key>
Bracket<Key> FindBracket(const std::vector<Key>& keys, float time) {
    Bracket<Key> bracket;
    for (const Key& key : keys) {
        if (key.time <= time) {
            if (!bracket.before || key.time >= bracket.before->time) bracket.before = &key;
        } else if (!bracket.after || key.time < bracket.after->time) {
            bracket.after = &key;
        }
    }
    return bracket;
}

// Linear blend between the bracketing keys, held beyond the ends, fallback without keys.
template <typename Key, typename Value, typename Read>
Value Sample(const std::vector<Key>& keys, float time, Value fallback, Read read) {
    auto bracket = FindBracket(keys, time);
    if (bracket.before && bracket.after) {
        return LerpUnclamped(read(*bracket.before), read(*bracket.after), bracket.Fraction(time));
    }
    if (bracket.before) return read(*bracket.before);
    if (bracket.after) return read(*bracket.after);
    return fallback;
}

float Hermite(const Keyframe& from, const Keyframe& to, float s) {
    float span = to.time - from.time;
    float s2 = s * s;
    float s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * from.value + (s3 - 2 * s2 + s) * span * from.outTangent +
           (-2 * s3 + 3 * s2) * to.value + (s3 - s2) * span * to.inTangent;
}

}  // namespace

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
    return {{{t0, v0, slope, slope}, {t1, v1, slope, slope}}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return {{{t0, value, 0, 0}, {t1, value, 0, 0}}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return {{{t0, v0, 0, 0}, {t1, v1, 0, 0}}};
}

float AnimationCurve::Evaluate(float time) const {
    auto bracket = FindBracket(keys, time);
    if (!bracket.before) return bracket.after ? bracket.after->value : 0.0f;
    if (!bracket.after) return bracket.before->value;
    return Hermite(*bracket.before, *bracket.after, bracket.Fraction(time));
}

Color Gradient::Evaluate(float time) const {
    Color color = Sample(colorKeys, time, Color{}, [](const GradientColorKey& key) { return key.color; });
    color.a = Sample(alphaKeys, time, 1.0f, [](const GradientAlphaKey& key) { return key.alpha; });
    return color;
}

}  // namespace engine
