#pragma once

#include "world/TracerPool.h"

namespace tf {

// The tracers of the tanks' machine guns: the same behaviour as the bullet pool with a
// template, cap and list of its own.
class TankBulletPool final : public TracerPool {
public:
    static inline engine::Handle<TankBulletPool> Instance;

    void Awake() override;

    static constexpr auto fields = engine::authored(engine::field("bullet", &TankBulletPool::bullet),
                                                    engine::field("maxBulletNum", &TankBulletPool::maxBulletNum));
};

}  // namespace tf
