#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <string>

namespace tf {

// A soldier's thrown grenade (a pooled copy). Each time it is activated its fuse burns; then it
// sets off a pooled explosion where it lies, which does the damage, and goes back to its pool.
// Deactivated meanwhile, it does not go off.
class SoldierGrenade final : public engine::Component {
public:
    float fuseTime = 2.5f;
    std::string explosionPool = "Explosion";

    static constexpr auto fields = engine::authored(engine::field("fuseTime", &SoldierGrenade::fuseTime),
                                                    engine::field("explosionPool", &SoldierGrenade::explosionPool));

    void OnEnable() override;

private:
    engine::Routine Fuse();
};

}  // namespace tf
