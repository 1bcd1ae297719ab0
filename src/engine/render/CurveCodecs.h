#pragma once

// Authored curves and gradients in content:
//   curve:    a number (constant), or a list of keys [time, value] or
//             [time, value, inTangent, outTangent]
//   gradient: {"colorKeys": [[time, colour], ...], "alphaKeys": [[time, alpha], ...]},
//             either list may be left out; colours as Color fields take them.

#include "engine/core/Fields.h"
#include "engine/math/Curve.h"

namespace engine {

template <>
struct FieldCodec<AnimationCurve> {
    static bool Load(const Json& j, AnimationCurve& v, LoadContext& ctx);
    static Json Save(const AnimationCurve& v);
    static void Copy(const AnimationCurve& s, AnimationCurve& d, const RemapContext&) { d = s; }
};

template <>
struct FieldCodec<Gradient> {
    static bool Load(const Json& j, Gradient& v, LoadContext& ctx);
    static Json Save(const Gradient& v);
    static void Copy(const Gradient& s, Gradient& d, const RemapContext&) { d = s; }
};

}  // namespace engine
