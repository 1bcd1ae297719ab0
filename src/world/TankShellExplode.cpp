/*
 * Returns a shell to its pool by whichever comes first, a collision or the end of its lifetime.
 */
#include "world/TankShellExplode.h"

#include "engine/core/Object.h"
#include "world/PoolManager.h"

namespace tf {

// Each enabling starts a new countdown, as a pooled shell is used many times.
void TankShellExplode::OnEnable() { StartCoroutine(Expire()); }

engine::Routine TankShellExplode::Expire() {
    co_await engine::WaitSeconds(lifeTime);
    PoolManager::Instance().HideObject(&gameObject());
}

void TankShellExplode::OnCollisionEnter(const engine::Collision&) {
    // Several contacts of one step all report; the shell bursts once.
    if (!gameObject().activeSelf()) return;
    auto& pools = PoolManager::Instance();
    if (engine::Object* blast = pools.GetObject(kExplosionPool, transform().position(), transform().rotation()))
        blast->SetActive(true);
    // Done even when the pool gave no blast.
    pools.HideObject(&gameObject());
}

}  // namespace tf
