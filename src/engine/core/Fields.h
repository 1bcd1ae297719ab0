#pragma once

// Authored fields: a component or record declares them once,
//   static constexpr auto fields = authored(field("time", &BombObject::time), ...);
// and the same declaration loads them from content, copies them into spawned templates
// and prints them.

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

using Json = nlohmann::json;

class Object;
class Component;

template <typename C, typename T>
struct FieldDesc {
    const char* name;
    T C::*member;
};

template <typename C, typename T>
constexpr FieldDesc<C, T> field(const char* name, T C::*member) {
    return {name, member};
}

template <typename... F>
constexpr auto authored(F... f) {
    return std::tuple<F...>{f...};
}

template <typename T>
concept HasFields = requires {
    T::fields;
};

// Where a load is and how it resolves references; errors name the file and the field.
struct LoadContext {
    std::string file;
    std::vector<std::string> fieldPath;
    std::vector<std::string> errors;
    // A path of object names from the file's roots ("Root/Child"), or none.
    std::function<Object*(std::string_view)> resolveObject;
    // A template by resource name, or none.
    std::function<Object*(std::string_view)> resolveTemplate;

    void Fail(std::string_view message);
    std::string Where() const;
};

// Copying a hierarchy: maps each original object, transform and component to its copy.
// A list sorted once it is complete, kept by the copier from copy to copy, so that spawning
// a template allocates nothing for it once warm.
class RemapContext {
public:
    void Clear() { pairs_.clear(); }
    void Add(const Trackable& original, Trackable& copy) { pairs_.emplace_back(&original, &copy); }
    // Called once every pair is added, before any Remap.
    void Seal() {
        std::sort(pairs_.begin(), pairs_.end(),
                  [](const Pair& a, const Pair& b) { return std::less<const Trackable*>{}(a.first, b.first); });
    }

    template <typename T>
    T* Remap(T* original) const {
        if (!original) return nullptr;
        const auto* key = static_cast<const Trackable*>(original);
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                                   [](const Pair& p, const Trackable* k) { return std::less<const Trackable*>{}(p.first, k); });
        return it == pairs_.end() || it->first != key ? original : static_cast<T*>(it->second);
    }

private:
    using Pair = std::pair<const Trackable*, Trackable*>;
    std::vector<Pair> pairs_;
};

// Reads, writes and copies one kind of field value.
template <typename T, typename Enable = void>
struct FieldCodec;

template <typename T>
concept Codable = requires(const Json& j, T& v, LoadContext& ctx, const T& cv, const RemapContext& r) {
    { FieldCodec<T>::Load(j, v, ctx) } -> std::same_as<bool>;
    { FieldCodec<T>::Save(cv) } -> std::same_as<Json>;
    FieldCodec<T>::Copy(cv, v, r);
};

template <>
struct FieldCodec<bool> {
    static bool Load(const Json& j, bool& v, LoadContext& ctx);
    static Json Save(bool v) { return v; }
    static void Copy(bool s, bool& d, const RemapContext&) { d = s; }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static bool Load(const Json& j, T& v, LoadContext& ctx) {
        if (!j.is_number()) {
            ctx.Fail("expected a number");
            return false;
        }
        if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) {
                ctx.Fail("expected a whole number");
                return false;
            }
        }
        v = j.get<T>();
        return true;
    }
    static Json Save(T v) { return v; }
    static void Copy(T s, T& d, const RemapContext&) { d = s; }
};

// Enumerations are written as their number.
template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static bool Load(const Json& j, T& v, LoadContext& ctx) {
        U u{};
        if (!FieldCodec<U>::Load(j, u, ctx)) return false;
        v = static_cast<T>(u);
        return true;
    }
    static Json Save(T v) { return static_cast<U>(v); }
    static void Copy(T s, T& d, const RemapContext&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
    static bool Load(const Json& j, std::string& v, LoadContext& ctx);
    static Json Save(const std::string& v) { return v; }
    static void Copy(const std::string& s, std::string& d, const RemapContext&) { d = s; }
};

template <>
struct FieldCodec<Vector2> {
    static bool Load(const Json& j, Vector2& v, LoadContext& ctx);
    static Json Save(const Vector2& v) { return Json::array({v.x, v.y}); }
    static void Copy(const Vector2& s, Vector2& d, const RemapContext&) { d = s; }
};

template <>
struct FieldCodec<Vector3> {
    static bool Load(const Json& j, Vector3& v, LoadContext& ctx);
    static Json Save(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
    static void Copy(const Vector3& s, Vector3& d, const RemapContext&) { d = s; }
};

// Rotations are authored as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
    static bool Load(const Json& j, Quaternion& v, LoadContext& ctx);
    static Json Save(const Quaternion& v);
    static void Copy(const Quaternion& s, Quaternion& d, const RemapContext&) { d = s; }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static bool Load(const Json& j, Color& v, LoadContext& ctx);
    static Json Save(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
    static void Copy(const Color& s, Color& d, const RemapContext&) { d = s; }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static bool Load(const Json& j, std::vector<T>& v, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.Fail("expected a list");
            return false;
        }
        std::vector<T> out(j.size());
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            ctx.fieldPath.push_back("[" + std::to_string(i) + "]");
            ok = FieldCodec<T>::Load(j[i], out[i], ctx) && ok;
            ctx.fieldPath.pop_back();
        }
        if (ok) v = std::move(out);
        return ok;
    }
    static Json Save(const std::vector<T>& v) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(FieldCodec<T>::Save(e));
        return a;
    }
    static void Copy(const std::vector<T>& s, std::vector<T>& d, const RemapContext& r) {
        d.resize(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(s[i], d[i], r);
    }
};

// Reference resolution shared by the handle codecs.
namespace detail {
Object* ResolveObjectRef(const Json& j, LoadContext& ctx);
Json SaveObjectRef(const Object* o);
Transform* TransformOf(Object* o);
const Object* OwnerOf(const Component* c);
}  // namespace detail

// A reference to a scene object: its path of names from the file's roots, or
// {"template": "Name"} for a template resource; null for none.
template <>
struct FieldCodec<Handle<Object>> {
    static bool Load(const Json& j, Handle<Object>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v.Reset();
            return true;
        }
        Object* o = detail::ResolveObjectRef(j, ctx);
        if (!o) return false;
        v = o;
        return true;
    }
    static Json Save(const Handle<Object>& v) { return detail::SaveObjectRef(v.Get()); }
    static void Copy(const Handle<Object>& s, Handle<Object>& d, const RemapContext& r) { d = r.Remap(s.Get()); }
};

template <>
struct FieldCodec<Handle<Transform>> {
    static bool Load(const Json& j, Handle<Transform>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v.Reset();
            return true;
        }
        Object* o = detail::ResolveObjectRef(j, ctx);
        if (!o) return false;
        v = detail::TransformOf(o);
        return true;
    }
    static Json Save(const Handle<Transform>& v);
    static void Copy(const Handle<Transform>& s, Handle<Transform>& d, const RemapContext& r) { d = r.Remap(s.Get()); }
};

// A reference to a component: the path of its object; the first component of the
// field's type there.
template <typename T>
struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static bool Load(const Json& j, Handle<T>& v, LoadContext& ctx);
    static Json Save(const Handle<T>& v) { return v ? detail::SaveObjectRef(detail::OwnerOf(v.Get())) : Json(); }
    static void Copy(const Handle<T>& s, Handle<T>& d, const RemapContext& r) { d = r.Remap(s.Get()); }
};

// Records with their own authored fields, written as JSON objects.
template <typename T>
bool LoadFields(const Json& j, T& target, LoadContext& ctx, bool allowExtra = false);
template <typename T>
Json SaveFields(const T& source);
template <typename T>
void CopyFields(const T& source, T& target, const RemapContext& remap);

template <typename T>
struct FieldCodec<T, std::enable_if_t<HasFields<T> && !std::is_base_of_v<Component, T>>> {
    static bool Load(const Json& j, T& v, LoadContext& ctx) { return LoadFields(j, v, ctx); }
    static Json Save(const T& v) { return SaveFields(v); }
    static void Copy(const T& s, T& d, const RemapContext& r) { CopyFields(s, d, r); }
};

// Resources referenced by name, shared between users: a type opts in by specialising
// ResourceLoader with a static std::shared_ptr<T> Load(std::string_view name) and
// std::string NameOf(const T&).
template <typename T>
struct ResourceLoader;

template <typename T>
concept LoadableResource = requires(std::string_view n, const T& t) {
    { ResourceLoader<T>::Load(n) } -> std::same_as<std::shared_ptr<T>>;
    { ResourceLoader<T>::NameOf(t) } -> std::convertible_to<std::string>;
};

template <LoadableResource T>
struct FieldCodec<std::shared_ptr<T>> {
    static bool Load(const Json& j, std::shared_ptr<T>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        if (!j.is_string()) {
            ctx.Fail("expected a resource name");
            return false;
        }
        auto r = ResourceLoader<T>::Load(j.get<std::string>());
        if (!r) {
            ctx.Fail("missing resource \"" + j.get<std::string>() + "\"");
            return false;
        }
        v = std::move(r);
        return true;
    }
    static Json Save(const std::shared_ptr<T>& v) { return v ? Json(ResourceLoader<T>::NameOf(*v)) : Json(); }
    static void Copy(const std::shared_ptr<T>& s, std::shared_ptr<T>& d, const RemapContext&) { d = s; }
};

template <typename T>
bool LoadFields(const Json& j, T& target, LoadContext& ctx, bool allowExtra) {
    if (!j.is_object()) {
        ctx.Fail("expected an object with fields");
        return false;
    }
    bool ok = true;
    if constexpr (HasFields<T>) {
        std::apply(
            [&](const auto&... f) {
                auto one = [&](const auto& fd) {
                    auto it = j.find(fd.name);
                    if (it == j.end()) return;
                    ctx.fieldPath.emplace_back(fd.name);
                    using V = std::remove_cvref_t<decltype(target.*(fd.member))>;
                    ok = FieldCodec<V>::Load(*it, target.*(fd.member), ctx) && ok;
                    ctx.fieldPath.pop_back();
                };
                (one(f), ...);
            },
            T::fields);
    }
    if (!allowExtra) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            if constexpr (HasFields<T>) {
                std::apply([&](const auto&... f) { known = ((it.key() == f.name) || ...); }, T::fields);
            }
            if (!known) {
                ctx.fieldPath.push_back(it.key());
                ctx.Fail("unknown field");
                ctx.fieldPath.pop_back();
                ok = false;
            }
        }
    }
    return ok;
}

// Whether a JSON object's keys are all authored fields of T (besides the given extras).
template <typename T>
std::vector<std::string> UnknownFields(const Json& j, std::initializer_list<std::string_view> extras) {
    std::vector<std::string> out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (auto e : extras) known = known || it.key() == e;
        if constexpr (HasFields<T>) {
            std::apply([&](const auto&... f) { known = known || ((it.key() == f.name) || ...); }, T::fields);
        }
        if (!known) out.push_back(it.key());
    }
    return out;
}

template <typename T>
Json SaveFields(const T& source) {
    Json j = Json::object();
    if constexpr (HasFields<T>) {
        std::apply(
            [&](const auto&... f) {
                auto one = [&](const auto& fd) {
                    using V = std::remove_cvref_t<decltype(source.*(fd.member))>;
                    j[fd.name] = FieldCodec<V>::Save(source.*(fd.member));
                };
                (one(f), ...);
            },
            T::fields);
    }
    return j;
}

// The scene object a reference field points at, for the reference kinds of field.
template <typename T>
struct ReferencedObject {
    static constexpr bool kIsReference = false;
};
template <>
struct ReferencedObject<Handle<Object>> {
    static constexpr bool kIsReference = true;
    static Object* Of(const Handle<Object>& v) { return v.Get(); }
};
template <>
struct ReferencedObject<Handle<Transform>> {
    static constexpr bool kIsReference = true;
    static Object* Of(const Handle<Transform>& v) { return v ? &v->gameObject() : nullptr; }
};
template <typename T>
requires std::is_base_of_v<Component, T>
struct ReferencedObject<Handle<T>> {
    static constexpr bool kIsReference = true;
    static Object* Of(const Handle<T>& v) { return v ? const_cast<Object*>(detail::OwnerOf(v.Get())) : nullptr; }
};

template <typename T>
std::vector<std::string> FieldNames() {
    std::vector<std::string> out;
    if constexpr (HasFields<T>) {
        std::apply([&](const auto&... f) { (out.emplace_back(f.name), ...); }, T::fields);
    }
    return out;
}

// The objects a reference field points at: one for a reference (null when it is empty), one
// per element for a list of references.
struct FieldObjects {
    bool list = false;
    std::vector<Object*> objects;
};

// What the authored field `name` of `source` refers to; none for another kind of field or no
// such field.
template <typename T>
std::optional<FieldObjects> FieldReferences(const T& source, std::string_view name) {
    std::optional<FieldObjects> out;
    if constexpr (HasFields<T>) {
        std::apply(
            [&](const auto&... f) {
                auto one = [&](const auto& fd) {
                    if (out || name != fd.name) return;
                    using V = std::remove_cvref_t<decltype(source.*(fd.member))>;
                    const V& value = source.*(fd.member);
                    if constexpr (ReferencedObject<V>::kIsReference) {
                        out = FieldObjects{false, {ReferencedObject<V>::Of(value)}};
                    } else if constexpr (requires { typename V::value_type; } && !std::is_same_v<V, std::string>) {
                        using E = typename V::value_type;
                        if constexpr (ReferencedObject<E>::kIsReference) {
                            FieldObjects objects{true, {}};
                            for (const auto& e : value) objects.objects.push_back(ReferencedObject<E>::Of(e));
                            out = std::move(objects);
                        }
                    }
                };
                (one(f), ...);
            },
            T::fields);
    }
    return out;
}

template <typename T>
void CopyFields(const T& source, T& target, const RemapContext& remap) {
    if constexpr (HasFields<T>) {
        std::apply(
            [&](const auto&... f) {
                auto one = [&](const auto& fd) {
                    using V = std::remove_cvref_t<decltype(source.*(fd.member))>;
                    FieldCodec<V>::Copy(source.*(fd.member), target.*(fd.member), remap);
                };
                (one(f), ...);
            },
            T::fields);
    }
}

}  // namespace engine
