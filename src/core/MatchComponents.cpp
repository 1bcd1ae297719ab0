#include "core/MatchComponents.h"

#include "core/BombObject.h"
#include "core/GameMgr.h"
#include "engine/core/ComponentRegistry.h"

namespace tf {

void RegisterMatchComponents() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<GameMgr>("GameMgr");
    r.Register<BombObject>("BombObject");
}

}  // namespace tf
