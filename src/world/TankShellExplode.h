#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

namespace tf {

// On a tank's shell: the first thing it hits turns it into a pooled "ExplosionTank", and the
// shell goes back to its pool. A shell that hits nothing goes back after lifeTime seconds.
class TankShellExplode final : public engine::Component {
public:
    static constexpr const char* kExplosionPool = "ExplosionTank";

    float lifeTime = 6;

    static constexpr auto fields = engine::authored(engine::field("lifeTime", &TankShellExplode::lifeTime));

    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine Expire();
};

}  // namespace tf
