#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"

#include <vector>

namespace tf {

class MinimapMarker;
class SoldierBrain;

// What the player's side perceives, told to the minimap: a marker hidden until seen is revealed
// while the player has it in view with a clear line, while a soldier of the player's team sees
// it, or when it fires within hearing of either. So the map never shows what nobody on the
// player's side could know of.
class MinimapSight final : public engine::Component {
public:
    // The player's eyes.
    engine::Handle<engine::Transform> eye;
    int team = 1;
    float sightRange = 60;
    float fieldOfView = 110;  // degrees, the whole cone
    float hearingRange = 35;
    float interval = 0.25f;  // seconds between looks

    static constexpr auto fields = engine::authored(
        engine::field("eye", &MinimapSight::eye), engine::field("team", &MinimapSight::team),
        engine::field("sightRange", &MinimapSight::sightRange),
        engine::field("fieldOfView", &MinimapSight::fieldOfView),
        engine::field("hearingRange", &MinimapSight::hearingRange), engine::field("interval", &MinimapSight::interval));

    void Update() override;

private:
    bool PlayerSees(const engine::Transform& eyes, const engine::Vector3& point) const;
    bool Heard(const engine::Vector3& shot, const engine::Vector3& eyes) const;

    double nextLook_ = 0;
    double lastLook_ = -1e9;
    std::vector<SoldierBrain*> friends_;
    std::vector<MinimapMarker*> markers_;
};

}  // namespace tf
