#include "world/GroundMark.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "world/PoolManager.h"

namespace tf {

void GroundMark::OnEnable() {
    // From a little above, so that a blast resting on the ground still finds it.
    constexpr float kLift = 0.5f;
    const engine::Vector3 from = transform().position() + engine::kUp * kLift;
    const auto hit = engine::PhysicsWorld::Of(world()).Raycast(from, -engine::kUp, reach + kLift, groundMask);
    if (!hit) return;
    auto& pools = PoolManager::Instance();
    engine::Object* mark = pools.GetObject(poolName);
    if (!mark) return;
    mark->transform().SetPositionAndRotation(hit->point, engine::FromToRotation(engine::kUp, hit->normal));
    mark->SetActive(true);
    pools.HideObject(mark, lifetime);
}

}  // namespace tf
