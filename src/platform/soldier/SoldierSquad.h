#pragma once

#include "engine/core/World.h"
#include "engine/math/Types.h"

#include <vector>

namespace tf {

class SoldierBrain;
class SoldierCoverPoint;
class SoldierTarget;

// The soldiers' shared view of one world: the targets they know of, the living brains and the
// authored cover points. Components enter it while enabled and leave it when disabled, so its
// lists never hold anything destroyed.
class SoldierSquad final : public engine::EngineSystem {
public:
    // The world's squad, added when it has none yet.
    static SoldierSquad& Of(engine::World& world);

    // Enabled targets, registered or not, in the order they were enabled. A target entering
    // gets the registered targets of other teams as its known enemies.
    void Track(SoldierTarget& target);
    void Untrack(SoldierTarget& target);
    // An enabled target that registered (or was enabled registered) becomes a known enemy of
    // every target of another team, until it leaves again.
    void Registered(SoldierTarget& target);
    void Unregistered(SoldierTarget& target);
    const std::vector<SoldierTarget*>& targets() const { return targets_; }

    void AddBrain(SoldierBrain& brain);
    void RemoveBrain(SoldierBrain& brain);
    const std::vector<SoldierBrain*>& brains() const { return brains_; }

    void AddCover(SoldierCoverPoint& cover);
    void RemoveCover(SoldierCoverPoint& cover);
    const std::vector<SoldierCoverPoint*>& covers() const { return covers_; }

    // A registered target fired at position: soldiers of other teams within their hearing range
    // turn toward the sound.
    void ReportShot(SoldierTarget& shooter, const engine::Vector3& position);

private:
    std::vector<SoldierTarget*> targets_;
    std::vector<SoldierBrain*> brains_;
    std::vector<SoldierCoverPoint*> covers_;
    unsigned registrations_ = 0;
};

}  // namespace tf
