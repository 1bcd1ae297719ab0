/*
 * Ties four component classes to fixed strings in the global registry; changing a string breaks
 * content that uses it.
 */
#include "core/CoreComponents.h"

#include "core/Bonus.h"
#include "core/GameRoot.h"
#include "core/Level.h"
#include "core/Sign.h"
#include "engine/core/ComponentRegistry.h"

namespace tf {

void RegisterCoreComponents() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<GameRoot>("GameRoot");
    r.Register<Level>("Level");
    r.Register<Sign>("Sign");
    r.Register<Bonus>("Bonus");
}

}  // namespace tf
