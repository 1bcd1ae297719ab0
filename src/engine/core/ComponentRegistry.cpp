/*
 * Looks up component types by content name or by C++ class, giving null for one that is not
 * registered.
 */
#include "engine/core/ComponentRegistry.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second.get();
}

std::string ComponentRegistry::NameOf(const Component& c) const {
    // typeid sees the object's actual class here. A type known only through Ensure has no content
    // name and falls back to typeid's.
    const ComponentType* t = Find(std::type_index(typeid(c)));
    return t && !t->name.empty() ? t->name : typeid(c).name();
}

}  // namespace engine
