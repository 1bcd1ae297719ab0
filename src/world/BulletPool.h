#pragma once

#include "world/TracerPool.h"

namespace tf {

// The tracers of the player's weapons and of the soldiers' guns.
class BulletPool final : public TracerPool {
public:
    static inline engine::Handle<BulletPool> Instance;

    void Awake() override;

    static constexpr auto fields = engine::authored(engine::field("bullet", &BulletPool::bullet),
                                                    engine::field("maxBulletNum", &BulletPool::maxBulletNum));
};

}  // namespace tf
