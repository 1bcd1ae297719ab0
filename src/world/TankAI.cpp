/*
 * Drives one tank by choosing its waypoint, its target and the moments to fire, and leaves motion
 * and aiming to its TankComponent. Start gives the tank its own copy of the Navigator template,
 * which the hull then moves after. In Update, aiMoveState 0 means a new waypoint is due and 1
 * means under way, until aiTime runs out. Without a target the tank patrols and searches every
 * frame; with one it keeps driving while it aims and shoots.
 */
#include "world/TankAI.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "world/TankComponent.h"
#include "world/TankWays.h"
#include "world/TankWeaponController.h"

#include <limits>

namespace tf {

void TankAI::Awake() { tank = GetComponent<TankComponent>(); }

void TankAI::Start() {
    TankComponent* hull = tank.Get();
    if (hull && hull->weapon) hull->weapon->TargetTag = TargetTag;
    NavigatorInstance* proto = Navigator.Get();
    if (!proto) return;
    engine::Object& copy =
        world().Instantiate(proto->gameObject(), transform().position(), proto->transform().rotation());
    navigator = copy.GetComponent<NavigatorInstance>();
    if (NavigatorInstance* guide = navigator.Get()) {
        if (engine::NavMeshAgent* agent = guide->Navigator.Get(); agent && hull) agent->speed = hull->TankSpeed;
        guide->Owner = &gameObject();
    }
}

void TankAI::Update() {
    TankComponent* hull = tank.Get();
    NavigatorInstance* guide = navigator.Get();
    if (!hull) return;
    const float dt = engine::Time::deltaTime();
    const float dist = engine::Distance(transform().position(), positionAround);
    engine::Object* target = currentTarget.Get();
    if (!target) {
        // A target found here is acted on from the next frame, as target was read before.
        FindNewTarget();
        if (aiMoveState == 0) {
            NextWayPoint();
        } else if (guide) {
            KeepGuideClose();
            if (dist > StopDistance) {
                guide->SetDestination(positionAround);
                hull->MoveTo(*guide);
            }
        }
    } else {
        const bool canSee = CanSee(*target);
        if (aiMoveState == 0) {
            // The spread is in thousandths of a unit and is drawn once per leg: a FiringSpread of
            // 500 shifts the aim by up to half a unit sideways and upward, never downward.
            const int s = FiringSpread;
            aimAround = engine::Vector3(static_cast<float>(engine::Random::Range(-s, s)),
                                        static_cast<float>(engine::Random::Range(0, s)),
                                        static_cast<float>(engine::Random::Range(-s, s))) *
                        0.001f;
            NextWayPoint();
        }
        if (guide) {
            guide->SetDestination(positionAround);
            hull->MoveTo(*guide);
            KeepGuideClose();
        }
        hull->Aim(target->transform().position() + aimAround);
        if (canSee && hull->AimingAngle < kFireAngle) {
            // Burst and delay are drawn together and run down side by side, only while the target
            // is in view and within the angle. A burst of 1 second with a delay of 3 gives about 1
            // second of fire and 2 of silence.
            if (aiFireDelay <= 0) {
                aiFireTime = engine::Random::Range(0.0f, FiringDurationMax);
                aiFireDelay = engine::Random::Range(0.0f, FiringDelay);
                if (TankWeaponController* weapons = hull->weapon.Get()) {
                    const int r = engine::Random::Range(0, 100);
                    // A chance of 0 never switches; with 30, a draw of 71 to 99 does.
                    if (static_cast<float>(r) > engine::Clamp(100 - SwitchWeaponChance, 0.0f, 100.0f))
                        weapons->SwitchWeapon();
                }
            } else {
                aiFireDelay -= dt;
            }
            if (aiFireTime > 0) {
                if (TankWeaponController* weapons = hull->weapon.Get()) weapons->LaunchWeapon();
                aiFireTime -= dt;
            }
        }
    }
    // A hull that keeps backing off is taken to be stuck, so the leg ends now and the next Update
    // picks a waypoint again.
    if (hull->backOffs() >= kGiveUpBackOffs) {
        hull->ForgetBackOffs();
        aiTime = 0;
    }
    if (aiTime <= 0)
        aiMoveState = 0;
    else
        aiTime -= dt;
}

void TankAI::NextWayPoint() {
    if (const TankWays* ways = TankWays::Instance.Get())
        if (const engine::Transform* point = ways->GetPoint()) positionAround = point->position();
    aiMoveState = 1;
    aiTime = static_cast<float>(engine::Random::Range(0, PatrolDurationMax));
}

void TankAI::KeepGuideClose() {
    NavigatorInstance* guide = navigator.Get();
    if (!guide) return;
    // Beyond one unit the guide is put back on the tank; comparing the squared length spares a
    // root.
    if (engine::SqrMagnitude(guide->transform().position() - transform().position()) > 1)
        guide->transform().SetPosition(transform().position());
}

void TankAI::FindNewTarget() {
    currentTarget = nullptr;
    const engine::Vector3 at = transform().position();
    for (const std::string& tag : TargetTag) {
        // The nearest is judged within one tag, so a later tag with a candidate wins over an
        // earlier one.
        float best = std::numeric_limits<float>::max();
        for (engine::Object* candidate : world().FindGameObjectsWithTag(tag)) {
            if (!candidate || candidate == &gameObject()) continue;
            const float d = engine::Distance(candidate->transform().position(), at);
            if (d < best) {
                best = d;
                currentTarget = candidate;
            }
        }
    }
}

bool TankAI::CanSee(const engine::Object& target) const {
    const engine::Vector3 from = transform().position();
    const engine::Vector3 to = target.transform().position();
    const float d = engine::Distance(from, to);
    if (d > FireDistance) return false;
    const engine::Vector3 u = d > 0 ? (to - from) / d : engine::Vector3(0, 0, 1);
    // Cast from near the target back to the tank. It starts 2 units towards the tank and 1 up, to
    // get clear of the target's own body, and the first thing it hits must be the tank.
    const auto hit = engine::PhysicsWorld::Of(world()).Raycast(to + engine::kUp - u * 2.0f, -u);
    // A part of the tank (hull, turret, tracks) is the tank.
    return hit && hit->collider->transform().IsChildOf(transform());
}

}  // namespace tf
