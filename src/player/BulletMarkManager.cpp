/*
 * Takes a mark from the pool named for the surface that was hit, hangs it on the right holder and
 * sets the time of its return.
 */
#include "player/BulletMarkManager.h"

#include "engine/core/World.h"
#include "world/PoolManager.h"

namespace tf {

void BulletMarkManager::Awake() { Instance = this; }

void BulletMarkManager::GetBulletMark(SurfaceType surface, engine::Vector3 pos, engine::Quaternion rot,
                                      engine::Transform* parent, bool isSon) {
    for (const auto& entry : marks) {
        // The first entry for a surface decides; later ones for it are not tried, even when the
        // pool has nothing to give.
        if (entry.surface != surface) continue;
        auto& pools = PoolManager::Instance();
        engine::Object* mark = pools.GetObject(entry.particleName, pos, rot);
        if (!mark) return;
        mark->SetActive(true);
        // A reused mark may still hang on the object it was last made on.
        engine::Object* holder = isSon && parent ? &parent->gameObject() : nullptr;
        if (mark->parent() != holder) world().Reparent(*mark, holder, true);
        pools.HideObject(mark, kMarkLifetime);
        return;
    }
}

}  // namespace tf
