/*
 * Decides at intervals which hidden minimap markers the player's team knows about. Update gathers
 * the living allies, then reveals each living marker outside the team that the player sees, an
 * ally has as its visible enemy, or whose recent shot was heard. PlayerSees and Heard do the
 * tests, and Heard relies on the ally list filled in the same pass.
 */
#include "ui/MinimapSight.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Physics.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/soldier/SoldierBrain.h"
#include "platform/soldier/SoldierHealth.h"
#include "platform/soldier/SoldierSquad.h"
#include "platform/soldier/SoldierTarget.h"
#include "player/Layers.h"

#include <glm/glm.hpp>

namespace tf {
namespace {

// What blocks the view: the map's fixed geometry and the damageable props.
constexpr engine::LayerMask kSightBlockers = Layers::Mask(Layers::Default) | Layers::Mask(Layers::Damageable);
// Where a marked object without a target is looked at, above its origin.
constexpr float kBodyHeight = 1.2f;

}  // namespace

void MinimapSight::Update() {
    const double now = engine::Time::timeAsDouble();
    if (now < nextLook_) return;
    nextLook_ = now + interval;
    const engine::Transform* eyes = eye.Get();
    // Leaving here keeps lastLook_ unchanged, so shots fired in the meantime still count at the
    // next complete look.
    if (!eyes) return;

    friends_.clear();
    for (SoldierBrain* brain : SoldierSquad::Of(world()).brains())
        if (brain->target().teamId == team && brain->health().alive()) friends_.push_back(brain);

    MinimapMarker::In(world(), markers_);
    for (MinimapMarker* marker : markers_) {
        if (!marker->hiddenUntilSeen || marker->dead()) continue;
        const engine::Transform& body = marker->transform();
        const SoldierTarget* target = marker->GetComponent<SoldierTarget>();
        if (target && target->teamId == team) continue;
        const engine::Vector3 point =
            target ? target->AimPoint() : body.position() + engine::Vector3(0, kBodyHeight, 0);
        bool known = PlayerSees(*eyes, point);
        for (const SoldierBrain* ally : friends_) known = known || (ally->seesEnemy() && ally->enemy() == &body);
        // Only shots since the previous look count, so an old shot does not reveal its marker
        // again. Objects without a target cannot be heard.
        if (!known && target && target->lastShotTime() > lastLook_) known = Heard(body.position(), eyes->position());
        if (known) marker->Reveal();
    }
    // Set after the loop, because every marker is compared with the time of the previous look.
    lastLook_ = now;
}

bool MinimapSight::PlayerSees(const engine::Transform& eyes, const engine::Vector3& point) const {
    const engine::Vector3 to = point - eyes.position();
    const float distance = glm::length(to);
    if (distance > sightRange) return false;
    // The field of view is the full angle, so 90 allows 45 to either side. At almost no distance
    // the direction is undefined, and the angle test is skipped.
    if (distance > 1e-3f && engine::Angle(eyes.forward(), to) > fieldOfView * 0.5f) return false;
    return !engine::Physics::Linecast(eyes.position(), point, kSightBlockers).has_value();
}

// One listener within range is enough, the player being asked before the allies.
bool MinimapSight::Heard(const engine::Vector3& shot, const engine::Vector3& eyes) const {
    if (engine::Distance(shot, eyes) <= hearingRange) return true;
    for (const SoldierBrain* ally : friends_)
        if (engine::Distance(shot, ally->transform().position()) <= hearingRange) return true;
    return false;
}

}  // namespace tf
