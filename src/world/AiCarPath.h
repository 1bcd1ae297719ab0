#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"

#include <vector>

namespace tf {

class AiCar;

// One road of the traffic: its way points in driving order (a car starts on the first, facing
// the second) and the cars now on it.
class AiCarPath final : public engine::Component {
public:
    std::vector<engine::Handle<engine::Transform>> waypoints;
    std::vector<engine::Handle<AiCar>> cars;

    static constexpr auto fields = engine::authored(engine::field("waypoints", &AiCarPath::waypoints));

    // A car needs somewhere to start and somewhere to drive to.
    bool Validate(engine::LoadContext& ctx) const;
};

}  // namespace tf
