/*
 * Enters the map element and its markers in the global component registry, each under its class
 * name as a string.
 */
#include "platform/minimap/MinimapComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapMarker.h"

namespace tf {

void RegisterMinimapComponents() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<Minimap>("Minimap");
    r.Register<MinimapMarker>("MinimapMarker");
}

}  // namespace tf
