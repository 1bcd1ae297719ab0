#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <vector>

namespace tf {

// The way points the tanks of a battle scene patrol between.
class TankWays final : public engine::Component {
public:
    static inline engine::Handle<TankWays> Instance;

    std::vector<engine::Handle<engine::Transform>> ways;

    static constexpr auto fields = engine::authored(engine::field("ways", &TankWays::ways));

    void Awake() override;
    void OnDestroy() override;

    // A way point drawn uniformly at random; none without way points.
    engine::Transform* GetPoint() const;
};

}  // namespace tf
