/*
 * Converts authored JSON values into typed fields and back, for the codecs that are not templates.
 * A loader checks the shape of the value first, and on a mismatch records an error in the
 * LoadContext, returns false and leaves the target as it was. Object references go through the
 * resolver callbacks held by the context, so this code does not know how paths or templates are
 * looked up.
 */
#include "engine/core/Fields.h"

#include "engine/core/Object.h"
#include "engine/math/Rotation.h"

#include <fmt/format.h>

namespace engine {

// Only appends to the list and does not stop the load, so one pass can collect several errors.
void LoadContext::Fail(std::string_view message) {
    errors.push_back(fmt::format("{}: {}: {}", file, Where(), message));
}

// Joins the path with dots, except before a list index: "items", "[2]", "time" gives
// "items[2].time".
std::string LoadContext::Where() const {
    std::string out;
    for (const auto& p : fieldPath) {
        if (!out.empty() && p.front() != '[') out += '.';
        out += p;
    }
    return out;
}

bool FieldCodec<bool>::Load(const Json& j, bool& v, LoadContext& ctx) {
    if (!j.is_boolean()) {
        ctx.Fail("expected true or false");
        return false;
    }
    v = j.get<bool>();
    return true;
}

bool FieldCodec<std::string>::Load(const Json& j, std::string& v, LoadContext& ctx) {
    if (!j.is_string()) {
        ctx.Fail("expected a text");
        return false;
    }
    v = j.get<std::string>();
    return true;
}

namespace {
// Accepts from minimum to n numbers. Entries past the end of a shorter list keep what the caller
// put in out, and a failure midway leaves out partly written, so callers pass a local array.
bool LoadFloats(const Json& j, float* out, std::size_t n, std::size_t minimum, LoadContext& ctx) {
    if (!j.is_array() || j.size() < minimum || j.size() > n) {
        ctx.Fail(fmt::format("expected a list of {} numbers", n));
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ctx.Fail(fmt::format("expected a list of {} numbers", n));
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace

bool FieldCodec<Vector2>::Load(const Json& j, Vector2& v, LoadContext& ctx) {
    float f[2];
    if (!LoadFloats(j, f, 2, 2, ctx)) return false;
    v = {f[0], f[1]};
    return true;
}

bool FieldCodec<Vector3>::Load(const Json& j, Vector3& v, LoadContext& ctx) {
    float f[3];
    if (!LoadFloats(j, f, 3, 3, ctx)) return false;
    v = {f[0], f[1], f[2]};
    return true;
}

bool FieldCodec<Quaternion>::Load(const Json& j, Quaternion& v, LoadContext& ctx) {
    float f[3];
    if (!LoadFloats(j, f, 3, 3, ctx)) return false;
    v = Euler(f[0], f[1], f[2]);
    return true;
}

// The angles are derived from the quaternion, so they can differ from the authored ones while
// giving the same rotation.
Json FieldCodec<Quaternion>::Save(const Quaternion& v) {
    const Vector3 e = ToEuler(v);
    return Json::array({e.x, e.y, e.z});
}

bool FieldCodec<Color>::Load(const Json& j, Color& v, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // The length and digit checks come first because std::stoi throws when it finds no hex
        // digit. "#ff8000" gives 1, 128/255 (about 0.502), 0 and alpha 1.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            auto byte = [&](std::size_t at) {
                return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
            };
            v = Color{byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
            return true;
        }
        ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return false;
    }
    // Preset to 1 so that a list of three numbers gives an opaque colour.
    float f[4] = {1, 1, 1, 1};
    if (!LoadFloats(j, f, 4, 3, ctx)) return false;
    v = Color{f[0], f[1], f[2], f[3]};
    return true;
}

namespace detail {

// Each null return has already recorded its error, so callers just return false.
Object* ResolveObjectRef(const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
        const auto path = j.get<std::string>();
        Object* o = ctx.resolveObject ? ctx.resolveObject(path) : nullptr;
        if (!o) ctx.Fail(fmt::format("missing reference \"{}\"", path));
        return o;
    }
    if (j.is_object() && j.size() == 1 && j.contains("template") && j["template"].is_string()) {
        const auto name = j["template"].get<std::string>();
        Object* o = ctx.resolveTemplate ? ctx.resolveTemplate(name) : nullptr;
        if (!o) ctx.Fail(fmt::format("missing template \"{}\"", name));
        return o;
    }
    ctx.Fail("expected an object path or {\"template\": name}");
    return nullptr;
}

Json SaveObjectRef(const Object* o) {
    if (!o) return Json();
    std::string path = o->name();
    for (const Object* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    // A root that is not live is written as a template; a child below it still gets its path, such
    // as "Root/Child".
    if (!o->live() && !o->parent()) return Json{{"template", o->name()}};
    return path;
}

Transform* TransformOf(Object* o) { return o ? &o->transform() : nullptr; }
const Object* OwnerOf(const Component* c) { return c ? &c->gameObject() : nullptr; }

}  // namespace detail

Json FieldCodec<Handle<Transform>>::Save(const Handle<Transform>& v) {
    return v ? detail::SaveObjectRef(&v->gameObject()) : Json();
}

}  // namespace engine
