#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {

// What the engine knows about a component type: how to make one and how to load, copy and
// print its authored fields.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Json&, Component&, LoadContext&)> load;
    std::function<void(const Component&, Component&, const RemapContext&)> copy;
    std::function<Json(const Component&)> save;
    // Checks the loaded fields as a whole (a type with bool Validate(LoadContext&) const), once
    // every reference of its file is resolved; none for a type without.
    std::function<bool(const Component&, LoadContext&)> validate;
    // The names of the authored fields, in declaration order.
    std::vector<std::string> fieldNames;
    // The scene objects a field refers to (its reference to an object, a transform or a
    // component, or each element of a list of them); none when the field is no such reference
    // or there is no field of that name.
    std::function<std::optional<FieldObjects>(const Component&, std::string_view field)> references;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Global();

    // Makes the type known to content files under this name.
    template <typename T>
    void Register(std::string name) {
        ComponentType& t = Entry<T>();
        if (!t.name.empty() && t.name != name) byName_.erase(t.name);
        t.name = name;
        byName_[std::move(name)] = &t;
    }
    // Makes the type known for copying, without a content name.
    template <typename T>
    const ComponentType& Ensure() {
        return Entry<T>();
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    std::string NameOf(const Component& c) const;

private:
    template <typename T>
    ComponentType& Entry() {
        auto key = std::type_index(typeid(T));
        auto it = byType_.find(key);
        if (it != byType_.end()) return *it->second;
        auto t = std::make_unique<ComponentType>();
        t->type = key;
        if constexpr (std::is_default_constructible_v<T>) {
            t->create = [] { return std::make_unique<T>(); };
        }
        t->load = [](const Json& j, Component& c, LoadContext& ctx) {
            return LoadFields(j, static_cast<T&>(c), ctx, false);
        };
        t->copy = [](const Component& s, Component& d, const RemapContext& r) {
            CopyFields(static_cast<const T&>(s), static_cast<T&>(d), r);
            // A copy is often made ahead of its use (a pool's warmed copy): a type that sizes
            // its storage by its fields does so now rather than when first shown.
            if constexpr (requires(T& c) { c.Copied(); }) static_cast<T&>(d).Copied();
        };
        t->save = [](const Component& c) { return SaveFields(static_cast<const T&>(c)); };
        if constexpr (requires(const T& c, LoadContext& ctx) {
                          { c.Validate(ctx) } -> std::same_as<bool>;
                      }) {
            t->validate = [](const Component& c, LoadContext& ctx) { return static_cast<const T&>(c).Validate(ctx); };
        }
        t->fieldNames = FieldNames<T>();
        t->references = [](const Component& c, std::string_view field) {
            return FieldReferences(static_cast<const T&>(c), field);
        };
        auto& ref = *t;
        byType_.emplace(key, std::move(t));
        return ref;
    }

    std::unordered_map<std::type_index, std::unique_ptr<ComponentType>> byType_;
    std::unordered_map<std::string, ComponentType*> byName_;
};

template <typename T>
bool FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>>::Load(const Json& j, Handle<T>& v,
                                                                                    LoadContext& ctx) {
    if (j.is_null()) {
        v.Reset();
        return true;
    }
    Object* o = detail::ResolveObjectRef(j, ctx);
    if (!o) return false;
    T* c = o->GetComponent<T>();
    if (!c) {
        ctx.Fail("the referenced object \"" + o->name() + "\" has no such component");
        return false;
    }
    v = c;
    return true;
}

}  // namespace engine
