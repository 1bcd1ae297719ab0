/*
 * Takes damage for a soldier until it dies, passing each accepted hit on to the brain. Hits on the
 * dead or from the soldier's own side are dropped before anything changes. Otherwise the order is
 * hit points, damage display, FirstHit handlers, brain, then death.
 */
#include "platform/soldier/SoldierHealth.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "platform/soldier/SoldierBrain.h"
#include "platform/soldier/SoldierGameLink.h"
#include "platform/soldier/SoldierTarget.h"

#include <array>
#include <utility>

namespace tf {
namespace {

constexpr std::array<std::string_view, 5> kDeathClips = {"Enemy Die0", "Enemy Die1", "Enemy Die2", "Enemy Die3",
                                                         "Enemy Die4"};

}  // namespace

void SoldierHealth::Awake() {
    brain_ = GetComponent<SoldierBrain>();
    target_ = GetComponent<SoldierTarget>();
    voice_ = GetComponent<engine::AudioSource>();
}

bool SoldierHealth::FromOwnSide(const engine::Transform* attacker) const {
    // Without an attacker or a target of its own, no side can be told, so the damage counts. The
    // soldier's own target is excluded below, so it can hurt itself.
    if (!attacker || !target_) return false;
    const auto* other = attacker->gameObject().GetComponentInParent<SoldierTarget>();
    return other && other != target_.Get() && !other->IsEnemyOf(*target_);
}

void SoldierHealth::ApplyDamage(float damage, engine::Vector3 /*attackDir*/, engine::Vector3 attackerPos,
                                engine::Transform* attacker, bool isPlayer, bool isExplosion) {
    if (dead_ || FromOwnSide(attacker)) return;
    hitPoints -= damage;
    if (isPlayer && !isExplosion) SoldierGameLink::Current().ShowDamage(damage);
    if (isPlayer && !FirstHit.empty()) {
        // Emptied before the handlers run, so a hit they cause cannot raise it again.
        const OnDamage handlers = std::exchange(FirstHit, OnDamage{});
        handlers.Raise();
    }
    // Told of the hit before the death check, so a fatal hit reaches the brain as Damaged and then
    // Killed.
    if (brain_) brain_->Damaged(attacker, attackerPos);
    if (hitPoints <= 0) Die(isPlayer);
}

void SoldierHealth::Die(bool isPlayerKilled) {
    // Set first, so damage arriving during the calls below is ignored.
    dead_ = true;
    if (voice_)
        SoldierGameLink::Current().PlayAudio(*voice_,
                                             kDeathClips[static_cast<std::size_t>(engine::Random::Range(0, 5))]);
    if (brain_) brain_->Killed(isPlayerKilled);
}

}  // namespace tf
