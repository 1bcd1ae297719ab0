#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"

#include <vector>

namespace tf {

class SoldierBrain;

// Makes an object known to the soldiers: its team, the point enemies aim at and, once
// registered, its place among the targets the soldiers perceive. Soldiers and the player carry one.
class SoldierTarget final : public engine::Component {
public:
    int teamId = 0;
    // What enemies look and aim at (the head); the object itself when not set.
    engine::Handle<engine::Transform> sightPoint;
    // Soldiers register themselves when they start; the match registers the player.
    bool registerOnStart = false;

    static constexpr auto fields = engine::authored(engine::field("teamId", &SoldierTarget::teamId),
                                                    engine::field("sightPoint", &SoldierTarget::sightPoint),
                                                    engine::field("registerOnStart", &SoldierTarget::registerOnStart));

    // The registered targets of other teams, in the order they registered.
    std::vector<engine::Handle<SoldierTarget>> knownEnemies;

    // From now on the soldiers can perceive and target this object; again, nothing happens.
    void Register();
    bool registered() const { return registered_; }
    // Withdrawn for good: its soldier died.
    bool withdrawn() const { return withdrawn_; }
    // The soldier of this target becomes aware of the given enemy where it is now.
    void Notice(const engine::Handle<SoldierTarget>& enemy);
    // This target just fired: soldiers of other teams in hearing range hear it.
    void ReportShot();
    // Game time of its last reported shot; long ago when it never fired.
    double lastShotTime() const { return lastShot_; }

    // Where enemies aim.
    engine::Vector3 AimPoint() const;
    bool IsEnemyOf(const SoldierTarget& other) const { return other.teamId != teamId; }
    // Takes this target out of the soldiers' view for good (its soldier died).
    void Withdraw();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class SoldierSquad;

    engine::Handle<SoldierBrain> brain_;
    bool registered_ = false;
    bool withdrawn_ = false;
    bool tracked_ = false;
    unsigned registerOrder_ = 0;
    double lastShot_ = -1e9;
};

}  // namespace tf
