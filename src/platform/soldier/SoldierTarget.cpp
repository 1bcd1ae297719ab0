/*
 * Tells the world's SoldierSquad when this target comes, goes or fires. Two flags steer it:
 * tracked_ holds while the component is enabled, registered_ from Register until Withdraw. The
 * target is announced as an enemy once both hold, whichever came first.
 */
#include "platform/soldier/SoldierTarget.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "platform/soldier/SoldierBrain.h"
#include "platform/soldier/SoldierSquad.h"

namespace tf {

void SoldierTarget::Awake() { brain_ = GetComponent<SoldierBrain>(); }

void SoldierTarget::Start() {
    if (registerOnStart) Register();
}

void SoldierTarget::OnEnable() {
    auto& squad = SoldierSquad::Of(world());
    squad.Track(*this);
    tracked_ = true;
    if (registered_) squad.Registered(*this);
}

void SoldierTarget::OnDisable() {
    auto& squad = SoldierSquad::Of(world());
    // registered_ stays set, so enabling the target again announces it without another Register.
    if (registered_) squad.Unregistered(*this);
    squad.Untrack(*this);
    tracked_ = false;
}

void SoldierTarget::Register() {
    if (registered_ || withdrawn_) return;
    registered_ = true;
    if (tracked_) SoldierSquad::Of(world()).Registered(*this);
}

void SoldierTarget::Withdraw() {
    if (withdrawn_) return;
    withdrawn_ = true;
    // This has to read registered_ before it is cleared, or the others would keep the target in
    // their lists.
    if (registered_ && tracked_) SoldierSquad::Of(world()).Unregistered(*this);
    registered_ = false;
}

void SoldierTarget::Notice(const engine::Handle<SoldierTarget>& enemy) {
    if (brain_ && enemy) brain_->Notice(*enemy);
}

void SoldierTarget::ReportShot() {
    lastShot_ = engine::Time::timeAsDouble();
    if (tracked_) SoldierSquad::Of(world()).ReportShot(*this, transform().position());
}

engine::Vector3 SoldierTarget::AimPoint() const { return sightPoint ? sightPoint->position() : transform().position(); }

}  // namespace tf
