/*
 * Publishes itself as Instance, then runs the TracerPool::Awake it overrides.
 */
#include "world/BulletPool.h"

namespace tf {

void BulletPool::Awake() {
    Instance = this;
    TracerPool::Awake();
}

}  // namespace tf
