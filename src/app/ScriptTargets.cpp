/*
 * Turns a script target into an object of the loaded scenes, or into a sentence saying why there
 * is none. FindTarget sends `Component.field` targets to a search through all live components and
 * the rest to a walk down object names. Both prefer active objects among several matches and leave
 * out those about to be destroyed. CheckTargetField consults the component registry alone, so it
 * works before any scene is loaded.
 */
#include "app/ScriptTargets.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <typeindex>

namespace tf::app {
namespace {

// Depth first, in hierarchy order; objects on their way out are left out.
template <typename Fn>
void Walk(const engine::Object& o, Fn& fn) {
    // Returning here skips the whole subtree, so children of a dying object are not visited
    // either.
    if (o.pendingDestroy()) return;
    fn(o);
    for (const auto& child : o.children()) Walk(*child, fn);
}

// Among several objects, an active one first, then the first.
template <typename T, typename ObjectOf>
T Preferred(const std::vector<T>& found, ObjectOf objectOf) {
    // Needs a non-empty list, since front() is the fallback; both callers return with a reason
    // before that.
    const auto active =
        std::find_if(found.begin(), found.end(), [&](const T& t) { return objectOf(t)->activeInHierarchy(); });
    return active != found.end() ? *active : found.front();
}

// Takes one name per round and settles on one object before going down. There is no way back: if
// the chosen namesake lacks the next child, the lookup fails even when another namesake has it.
TargetLookup FindPath(const engine::World& world, const ScriptTarget& target) {
    std::vector<engine::Object*> level;
    for (const auto& root : world.roots())
        if (!root->pendingDestroy()) level.push_back(root.get());
    std::string_view path = target.path;
    engine::Object* at = nullptr;
    while (true) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        std::vector<engine::Object*> named;
        for (engine::Object* o : level)
            if (o->name() == name) named.push_back(o);
        if (named.empty())
            return {nullptr, at ? fmt::format("\"{}\" has no child \"{}\"", at->name(), name)
                                : fmt::format("no scene has a root object \"{}\"", name)};
        at = Preferred(named, [](engine::Object* o) { return o; });
        // The last name has no slash after it, so "A/B/C" ends in the third round with the object
        // found for "C".
        if (slash == std::string_view::npos) return {at, {}};
        path = path.substr(slash + 1);
        level.clear();
        for (const auto& child : at->children())
            if (!child->pendingDestroy()) level.push_back(child.get());
    }
}

TargetLookup FindField(const engine::World& world, const ScriptTarget& target) {
    const engine::ComponentType* type = engine::ComponentRegistry::Global().Find(target.component);
    if (!type) return {nullptr, fmt::format("unknown component \"{}\"", target.component)};
    std::vector<const engine::Component*> found;
    auto collect = [&](const engine::Object& o) {
        // Compares the exact runtime type, so a component of a derived class does not match the
        // name of its base.
        for (const auto& c : o.components())
            if (std::type_index(typeid(*c)) == type->type) found.push_back(c.get());
    };
    for (const auto& root : world.roots()) Walk(*root, collect);
    if (found.empty()) return {nullptr, fmt::format("there is no {} in the loaded scenes", target.component)};
    const engine::Component* component = Preferred(found, [](const engine::Component* c) { return &c->gameObject(); });

    // Gives no result when the field holds no references to objects; a field that is merely unset
    // passes here and is caught by the null check below.
    const auto refs = type->references(*component, target.field);
    if (!refs) return {nullptr, fmt::format("{}.{} does not refer to scene objects", target.component, target.field)};
    const std::string name = fmt::format("{}.{}", target.component, target.field);
    engine::Object* object = nullptr;
    if (target.index) {
        if (!refs->list) return {nullptr, fmt::format("{} is not a list", name)};
        // Indices count from 0: a list of 2 elements accepts [0] and [1], and [2] is refused with
        // its size in the message.
        if (*target.index >= refs->objects.size())
            return {nullptr, fmt::format("{} has {} elements, so no [{}]", name, refs->objects.size(), *target.index)};
        object = refs->objects[*target.index];
    } else {
        if (refs->list) return {nullptr, fmt::format("{} is a list: name one element, as {}[0]", name, name)};
        // Relies on a field that is no list giving one entry, null or not.
        object = refs->objects.front();
    }
    if (!object) return {nullptr, fmt::format("{} refers to nothing", target.written)};
    return {object, {}};
}

}  // namespace

TargetLookup FindTarget(const engine::World& world, const ScriptTarget& target) {
    return target.isField() ? FindField(world, target) : FindPath(world, target);
}

// Returns nothing when the names are fine and the complaint otherwise. Whether a component is
// present, or an index in range, shows only in FindField.
std::optional<std::string> CheckTargetField(const ScriptTarget& target) {
    const engine::ComponentType* type = engine::ComponentRegistry::Global().Find(target.component);
    if (!type) return fmt::format("unknown component \"{}\"", target.component);
    if (std::find(type->fieldNames.begin(), type->fieldNames.end(), target.field) == type->fieldNames.end())
        return fmt::format("{} has no field \"{}\"", target.component, target.field);
    return std::nullopt;
}

}  // namespace tf::app
