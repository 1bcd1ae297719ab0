#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <vector>

namespace tf {

// Lets a car onto one of its roads every three or four seconds (the first after two).
class SpawnCar final : public engine::Component {
public:
    std::vector<int> roadids;
    float timer = 0;
    float resTime = 2;

    static constexpr auto fields = engine::authored(engine::field("roadids", &SpawnCar::roadids));

    void Update() override;
};

}  // namespace tf
