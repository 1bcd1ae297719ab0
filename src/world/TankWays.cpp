/*
 * Publishes the scene's way points through Instance and hands out random ones.
 */
#include "world/TankWays.h"

#include "engine/core/Random.h"

namespace tf {

void TankWays::Awake() { Instance = this; }

void TankWays::OnDestroy() {
    // Leaves Instance alone if another object has since taken it.
    if (Instance.Get() == this) Instance = nullptr;
}

engine::Transform* TankWays::GetPoint() const {
    if (ways.empty()) return nullptr;
    return ways[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ways.size())))].Get();
}

}  // namespace tf
