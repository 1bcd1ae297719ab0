#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <cstdint>
#include <string>

namespace tf {

// Leaves a mark from a pool on the ground below it each time its object is activated: the
// scorch of an explosion. The mark lies on what a ray straight down meets within reach and
// stays for its lifetime, long after the effect that left it has gone back to its pool.
class GroundMark final : public engine::Component {
public:
    std::string poolName = "Scorch";
    float lifetime = 30;
    // How far below the object the ground may lie.
    float reach = 4;
    // What counts as ground.
    std::uint32_t groundMask = 1;

    static constexpr auto fields = engine::authored(
        engine::field("poolName", &GroundMark::poolName), engine::field("lifetime", &GroundMark::lifetime),
        engine::field("reach", &GroundMark::reach), engine::field("groundMask", &GroundMark::groundMask));

    void OnEnable() override;
};

}  // namespace tf
