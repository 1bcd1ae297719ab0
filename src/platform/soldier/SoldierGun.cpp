/*
 * Turns requests to fire or throw into rays and launched grenades, paced by deadlines kept in
 * absolute game time. Awake prepares the layer mask and the shooter; Start fills the magazine and
 * draws the first burst. Fire checks reload, pause and ammunition, lets Shoot cast the ray and
 * show its effects, then sets when the next shot may go off. Throwing has its own cooldown and
 * touches none of the firing timers.
 */
#include "platform/soldier/SoldierGun.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "platform/soldier/SoldierAim.h"
#include "platform/soldier/SoldierGameLink.h"
#include "platform/soldier/SoldierHitBox.h"
#include "platform/soldier/SoldierLayers.h"
#include "platform/soldier/SoldierTarget.h"

#include <algorithm>

namespace tf {
namespace {

// A shot leaving the shooter's own hit boxes may meet a few of them first.
constexpr int kMaxOwnHits = 4;

}  // namespace

void SoldierGun::Awake() {
    shotMask_ = MaskOfLayers(shotLayers);
    shooter_ = GetComponentInParent<SoldierTarget>();
}

void SoldierGun::Start() {
    // Here rather than in Awake, so that tuning set on a fresh spawn counts.
    ammo_ = magazineSize;
    StartBurst();
}

// The upper bound of the integer Range is exclusive, hence the + 1: 2 and 5 give bursts of 2 to 5
// shots. A burst has at least one shot.
void SoldierGun::StartBurst() { burstLeft_ = engine::Random::Range(std::max(1, burstMin), std::max(1, burstMax) + 1); }

float SoldierGun::SpreadAt(float distance) const {
    // At 20 units the defaults give 0.8 + 0.06 * 20 = 2 degrees. A maxSpread below baseSpread does
    // not narrow the base spread.
    return std::clamp(baseSpread + spreadPerUnit * distance, 0.0f, std::max(baseSpread, maxSpread));
}

engine::Vector3 SoldierGun::MuzzlePosition() const {
    return bulletSpawn ? bulletSpawn->position() : transform().position() + engine::kUp * 1.4f;
}

float SoldierGun::ReloadProgress() const {
    const double now = engine::Time::timeAsDouble();
    if (!reloading_ || now >= reloadEnd_ || reloadTime <= 0) return -1;
    // With 1 s left of a 2.5 s reload this is 1 - 1 / 2.5 = 0.6.
    return std::clamp(1.0f - static_cast<float>(reloadEnd_ - now) / reloadTime, 0.0f, 1.0f);
}

bool SoldierGun::Fire(const engine::Vector3& aimPoint) {
    const double now = engine::Time::timeAsDouble();
    if (reloading_) {
        // No timer ends the reload: the first call at or after reloadEnd_ refills the magazine and
        // may fire at once.
        if (now < reloadEnd_) return false;
        reloading_ = false;
        ammo_ = magazineSize;
    }
    if (now < nextShot_ || ammo_ <= 0) return false;
    Shoot(aimPoint);
    lastShot_ = now;
    if (--ammo_ <= 0) {
        // The reload takes the place of the burst pause, so nextShot_ stays as it is and a fresh
        // burst follows.
        reloading_ = true;
        reloadEnd_ = now + reloadTime;
        StartBurst();
        return true;
    }
    if (--burstLeft_ <= 0) {
        StartBurst();
        nextShot_ = now + engine::Random::Range(burstPauseMin, std::max(burstPauseMin, burstPauseMax));
    } else {
        nextShot_ = now + shotInterval;
    }
    return true;
}

void SoldierGun::Shoot(const engine::Vector3& aimPoint) {
    const engine::Vector3 origin = MuzzlePosition();
    const float distance = engine::Distance(origin, aimPoint);
    const engine::Vector3 aim = distance > 1e-4f ? (aimPoint - origin) / distance : transform().forward();
    const engine::Vector3 dir = DeflectWithinCone(aim, SpreadAt(distance));

    auto& physics = engine::PhysicsWorld::Of(world());
    engine::Vector3 from = origin;
    float reach = range;
    std::optional<engine::RaycastHit> hit;
    for (int i = 0; i < kMaxOwnHits && reach > 0; ++i) {
        hit = physics.Raycast(from, dir, reach, shotMask_);
        if (!hit || !hit->transform().IsChildOf(transform())) break;
        reach -= hit->distance;
        from = hit->point;
        // Forgotten once the ray has moved past it, so running out of tries or reach on the
        // shooter's own parts counts as a miss.
        hit.reset();
    }

    auto& link = SoldierGameLink::Current();
    link.MuzzleFlash(origin, dir);
    if (hit) {
        const float travelled = engine::Distance(origin, hit->point);
        if (auto* box = hit->gameObject().GetComponent<SoldierHitBox>())
            box->ApplyDamage(damage, origin - hit->point, origin, &transform(), false, false);
        else
            link.DamageByShot(*hit, damage, origin, transform());
        link.BulletMark(*hit);
        link.Tracer(origin, dir, hit->point, travelled * 0.01f, true);
    } else {
        link.Tracer(origin, dir, {0, 0, 0}, 1, false);
    }
    if (shooter_) shooter_->ReportShot();
}

bool SoldierGun::CanThrowGrenade(float distance) const {
    return throwsGrenades && engine::Time::timeAsDouble() >= nextGrenade_ && distance >= grenadeMinDistance &&
           distance <= grenadeMaxDistance;
}

bool SoldierGun::ThrowGrenade(const engine::Vector3& target) {
    const float distance = engine::Distance(transform().position(), target);
    if (!CanThrowGrenade(distance)) return false;
    engine::Object* grenade = SoldierGameLink::Current().TakeFromPool(grenadePool);
    // Returning before the cooldown is set lets the next call try again.
    if (!grenade) return false;
    const engine::Vector3 start = grenadePoint
                                      ? grenadePoint->position()
                                      : transform().position() + engine::kUp * 1.8f + transform().forward() * 0.5f;
    const engine::Vector3 heading = Flat(target - start);
    grenade->transform().SetPositionAndRotation(
        start, engine::LookRotation(glm::length(heading) > 0 ? heading : transform().forward()));
    grenade->SetActive(true);
    if (auto* body = grenade->GetComponent<engine::Rigidbody>()) {
        // The launch that reaches target after the flight time under gravity.
        const float t = std::max(0.3f, grenadeFlightTime);
        const engine::Vector3 g = engine::PhysicsWorld::Of(world()).gravity();
        // Solves target = start + v * t + g * t * t / 2 for v. With gravity at -10 and t = 1.3 the
        // second term adds 6.5 units per second upward.
        body->SetVelocity((target - start) / t - g * (0.5f * t));
        body->SetAngularVelocity(engine::Random::InsideUnitSphere() * 8.0f);
    }
    const double now = engine::Time::timeAsDouble();
    nextGrenade_ = now + grenadeCooldown;
    lastThrow_ = now;
    return true;
}

}  // namespace tf
