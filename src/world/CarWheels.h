#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"

#include <vector>

namespace tf {

// Rolls a car's wheels by the ground it covers: each wheel turns about its own x axis (the
// axle) as far as a wheel of that radius rolls along the car's forward motion.
class CarWheels final : public engine::Component {
public:
    // A jump longer than this in one frame is a car put somewhere, not driven.
    static constexpr float kTeleportDistance = 3;

    std::vector<engine::Handle<engine::Transform>> wheels;
    float radius = 0.35f;

    static constexpr auto fields =
        engine::authored(engine::field("wheels", &CarWheels::wheels), engine::field("radius", &CarWheels::radius));

    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::Vector3 last_{0, 0, 0};
};

}  // namespace tf
