#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

namespace tf {

// Makes a tank's running gear look driven: the road wheels roll (about their parent's x axis)
// and the track links run
// along their loop (forward on top, backward underneath) at the hull's own speed, and dust
// rises behind while it moves.
class TankTracks final : public engine::Component {
public:
    std::vector<engine::Handle<engine::Transform>> wheels;
    float wheelRadius = 0.35f;
    // Links above linkSplit (in their parent's space) run on top, the rest underneath; each
    // run wraps at half the track's length either side of its middle.
    std::vector<engine::Handle<engine::Transform>> links;
    float linkSplit = 0.5f;
    float trackLength = 6;
    std::vector<engine::Handle<engine::ParticleSystem>> dust;
    float dustPerUnit = 6;  // particles per unit driven

    static constexpr auto fields = engine::authored(
        engine::field("wheels", &TankTracks::wheels), engine::field("wheelRadius", &TankTracks::wheelRadius),
        engine::field("links", &TankTracks::links), engine::field("linkSplit", &TankTracks::linkSplit),
        engine::field("trackLength", &TankTracks::trackLength), engine::field("dust", &TankTracks::dust),
        engine::field("dustPerUnit", &TankTracks::dustPerUnit));

    void Start() override;
    void LateUpdate() override;

    // The hull's speed along its forward over the last frame.
    float speed() const { return speed_; }

private:
    engine::Vector3 last_{0, 0, 0};
    float speed_ = 0;
};

}  // namespace tf
