/*
 * Registers itself as Instance, then lets TracerPool fill the list.
 */
#include "world/TankBulletPool.h"

namespace tf {

void TankBulletPool::Awake() {
    Instance = this;
    TracerPool::Awake();
}

}  // namespace tf
