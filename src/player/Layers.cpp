/*
 * Copies the layer and tag name tables into the global ObjectNames registry, layers with their
 * numbers and tags by name alone.
 */
#include "player/Layers.h"

#include "engine/core/ObjectNames.h"

namespace tf {

void DefineLayersAndTags() {
    auto& names = engine::ObjectNames::Global();
    for (const auto& [layer, name] : Layers::kNames) names.DefineLayer(layer, std::string(name));
    for (auto tag : Tags::kNames) names.DefineTag(std::string(tag));
}

}  // namespace tf
