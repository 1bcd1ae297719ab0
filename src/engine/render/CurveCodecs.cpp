/*
 * Reads and writes curves and gradients as JSON. Both loaders build a local value and move it into
 * the caller's only when the whole input was good, so a failed load leaves the earlier value
 * untouched. The curve loader stops at its first bad key, while the gradient loader carries on, so
 * that one pass can report several mistakes. While a nested item is examined its name or index
 * sits on ctx.fieldPath, and each push needs its pop.
 */
#include "engine/render/CurveCodecs.h"

namespace engine {

namespace {
// True also when no elements are left to check from `from` on.
bool AllNumbers(const Json& j, std::size_t from) {
    for (std::size_t i = from; i < j.size(); ++i)
        if (!j[i].is_number()) return false;
    return true;
}
}  // namespace

bool FieldCodec<AnimationCurve>::Load(const Json& j, AnimationCurve& v, LoadContext& ctx) {
    if (j.is_number()) {
        v = AnimationCurve::Constant(0, 1, j.get<float>());
        return true;
    }
    if (!j.is_array()) {
        ctx.Fail("expected a number or a list of keys [time, value(, inTangent, outTangent)]");
        return false;
    }
    AnimationCurve curve;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& k = j[i];
        if (!k.is_array() || (k.size() != 2 && k.size() != 4) || !AllNumbers(k, 0)) {
            // The index is on the path only while the failure is reported, so the message can
            // point at the key; it must come off before returning.
            ctx.fieldPath.push_back("[" + std::to_string(i) + "]");
            ctx.Fail("expected a key [time, value] or [time, value, inTangent, outTangent]");
            ctx.fieldPath.pop_back();
            return false;
        }
        // A two-number key gets flat tangents: [0.5, 2] becomes time 0.5, value 2 and both
        // tangents 0.
        Keyframe key{k[0].get<float>(), k[1].get<float>(), 0, 0};
        if (k.size() == 4) {
            key.inTangent = k[2].get<float>();
            key.outTangent = k[3].get<float>();
        }
        curve.keys.push_back(key);
    }
    v = std::move(curve);
    return true;
}

Json FieldCodec<AnimationCurve>::Save(const AnimationCurve& v) {
    Json a = Json::array();
    // Writes the four-number form even for a curve that was loaded from a plain number; Load takes
    // both.
    for (const auto& k : v.keys) a.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
    return a;
}

bool FieldCodec<Gradient>::Load(const Json& j, Gradient& v, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected {\"colorKeys\": [[time, colour], ...], \"alphaKeys\": [[time, alpha], ...]}");
        return false;
    }
    Gradient g;
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Popped at the end of the loop body, so a `continue` or early return added in between
        // would leave a stale name on the path.
        ctx.fieldPath.push_back(it.key());
        const bool colours = it.key() == "colorKeys";
        if (!colours && it.key() != "alphaKeys") {
            ctx.Fail("unknown field");
            ok = false;
        } else if (!it->is_array()) {
            ctx.Fail("expected a list of keys");
            ok = false;
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                const Json& k = (*it)[i];
                ctx.fieldPath.push_back("[" + std::to_string(i) + "]");
                if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
                    ctx.Fail(colours ? "expected a key [time, colour]" : "expected a key [time, alpha]");
                    ok = false;
                } else if (colours) {
                    GradientColorKey key{k[0].get<float>(), {}};
                    // The key's index is still on the path here, so what the colour codec reports
                    // is placed under this key.
                    if (FieldCodec<Color>::Load(k[1], key.color, ctx))
                        g.colorKeys.push_back(key);
                    else
                        ok = false;
                } else if (k[1].is_number()) {
                    g.alphaKeys.push_back({k[0].get<float>(), k[1].get<float>()});
                } else {
                    ctx.Fail("expected a key [time, alpha]");
                    ok = false;
                }
                ctx.fieldPath.pop_back();
            }
        }
        ctx.fieldPath.pop_back();
    }
    // An empty object gets here with ok still true and gives a gradient without keys.
    if (ok) v = std::move(g);
    return ok;
}

Json FieldCodec<Gradient>::Save(const Gradient& v) {
    Json colours = Json::array(), alphas = Json::array();
    for (const auto& k : v.colorKeys) colours.push_back(Json::array({k.time, FieldCodec<Color>::Save(k.color)}));
    for (const auto& k : v.alphaKeys) alphas.push_back(Json::array({k.time, k.alpha}));
    return Json{{"colorKeys", colours}, {"alphaKeys", alphas}};
}

}  // namespace engine
