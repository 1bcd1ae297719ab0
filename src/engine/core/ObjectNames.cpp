/*
 * Holds the process-wide tables of known layer and tag names, seeded with the built-in ones, for
 * lookups and printable lists.
 */
#include "engine/core/ObjectNames.h"

namespace engine {

ObjectNames::ObjectNames() : layers_{{0, "Default"}}, tags_{"Untagged", "MainCamera"} {}

ObjectNames& ObjectNames::Global() {
    static ObjectNames names;
    return names;
}

// Defining a layer number again replaces its name.
void ObjectNames::DefineLayer(int layer, std::string name) { layers_[layer] = std::move(name); }

void ObjectNames::DefineTag(std::string name) { tags_.insert(std::move(name)); }

// Scans in ascending layer order, so the lowest number wins if two layers share a name.
std::optional<int> ObjectNames::LayerNamed(std::string_view name) const {
    for (const auto& [layer, n] : layers_)
        if (n == name) return layer;
    return std::nullopt;
}

bool ObjectNames::IsTag(std::string_view name) const { return tags_.contains(name); }

std::string ObjectNames::LayerList() const {
    std::string out;
    // The separator is skipped while out is empty, giving "Default, Player" for layers 0 and 1.
    for (const auto& [layer, n] : layers_) out += (out.empty() ? "" : ", ") + n;
    return out;
}

std::string ObjectNames::TagList() const {
    std::string out;
    for (const auto& n : tags_) out += (out.empty() ? "" : ", ") + n;
    return out;
}

}  // namespace engine
