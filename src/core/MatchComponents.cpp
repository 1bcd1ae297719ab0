/*
 * Adds the match, bomb and hostage component types to the global registry, each under its own
 * class name.
 */
#include "core/MatchComponents.h"

#include "core/BombObject.h"
#include "core/GameMgr.h"
#include "core/Hostage.h"
#include "engine/core/ComponentRegistry.h"

namespace tf {

void RegisterMatchComponents() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<GameMgr>("GameMgr");
    r.Register<BombObject>("BombObject");
    r.Register<Hostage>("Hostage");
}

}  // namespace tf
