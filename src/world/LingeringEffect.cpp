/*
 * Takes a copy from the named pool at its own pose on each activation, wakes it and queues its
 * delayed hide.
 */
#include "world/LingeringEffect.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "world/PoolManager.h"

namespace tf {

void LingeringEffect::OnEnable() {
    auto& pools = PoolManager::Instance();
    engine::Object* effect = pools.GetObject(poolName, transform().position(), transform().rotation());
    if (!effect) return;
    effect->SetActive(true);
    pools.HideObject(effect, lifetime);
}

}  // namespace tf
