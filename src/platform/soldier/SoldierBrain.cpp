/*
 * Runs a soldier's senses, decisions and actions on separate clocks. Update calls Perceive and
 * Think when their timers fall due and Act every frame, in that order, so that a frame acts on the
 * newest knowledge. They share state_, the enemy handles, lastKnown_ and lastSeen_: Perceive and
 * the outside events (SetTarget, Notice, Hear, Damaged) update them, Think turns them into a
 * destination or a cover spot, and Act turns the body, crouches, fires and feeds the animator.
 * Killed ends in the Dead state, in which Update does nothing.
 */
#include "platform/soldier/SoldierBrain.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/soldier/SoldierAim.h"
#include "platform/soldier/SoldierAnimator.h"
#include "platform/soldier/SoldierCoverPoint.h"
#include "platform/soldier/SoldierGun.h"
#include "platform/soldier/SoldierHealth.h"
#include "platform/soldier/SoldierHitBox.h"
#include "platform/soldier/SoldierLayers.h"
#include "platform/soldier/SoldierSquad.h"
#include "platform/soldier/SoldierTarget.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace tf {
namespace {

// A destination that moved less than this is not asked for again.
constexpr float kRepathDistance = 0.75f;
// Within this of a cover spot the soldier counts as in it.
constexpr float kInCoverDistance = 0.7f;
// After losing sight the soldier keeps facing where the enemy was for this long.
constexpr double kFacingMemory = 1.5;

// Height is left out, so a spot straight above or below measures as distance 0.
float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// The hit boxes of a soldier being killed and their colliders, kept for their storage: a soldier
// dies once, so lists of its own would be new at every death. On the main thread, one at a time.
std::vector<SoldierHitBox*>& HitBoxList() {
    static std::vector<SoldierHitBox*> list;
    return list;
}
std::vector<engine::Collider*>& BoxColliderList() {
    static std::vector<engine::Collider*> list;
    return list;
}

}  // namespace

void SoldierBrain::Awake() {
    health_ = GetComponent<SoldierHealth>();
    gun_ = GetComponent<SoldierGun>();
    target_ = GetComponent<SoldierTarget>();
    animator_ = GetComponent<SoldierAnimator>();
    agent_ = GetComponent<engine::NavMeshAgent>();
    // Gun and target are used without a check further on, so a soldier lacking them is switched
    // off here. The animator and the agent are optional and tested where they are used.
    if (!health_ || !gun_ || !target_) {
        engine::Log::Errorf("soldier \"{}\" needs SoldierHealth, SoldierGun and SoldierTarget beside its SoldierBrain",
                            gameObject().name());
        SetEnabled(false);
        return;
    }
    sightMask_ = MaskOfLayers(sightBlockers);
    coverSearch_.blockers = sightMask_;
    coverSearch_.radius = coverRadius;
    // Capped at 5: a minCoverDistance of 8 gives 5 here, one of 3 stays 3.
    coverSearch_.minThreatDistance = std::min(minCoverDistance, 5.0f);
    if (agent_) agent_->updateRotation = true;
}

void SoldierBrain::Start() {
    // The post that ThinkIdle returns to when no keyPoint is set.
    home_ = transform().position();
    const double now = engine::Time::timeAsDouble();
    // Spread the soldiers' checks over the frames.
    nextPerception_ = now + engine::Random::Range(0.0f, perceptionInterval);
    nextThink_ = now + engine::Random::Range(0.0f, decisionInterval);
    strafeSide_ = engine::Random::Value() < 0.5f ? -1 : 1;
}

void SoldierBrain::OnEnable() { SoldierSquad::Of(world()).AddBrain(*this); }

void SoldierBrain::OnDisable() {
    SoldierSquad::Of(world()).RemoveBrain(*this);
    // Otherwise the cover point would go on naming this soldier as its occupant.
    ReleaseCover();
}

void SoldierBrain::Update() {
    if (state_ == SoldierState::Dead) return;
    const double now = engine::Time::timeAsDouble();
    if (now >= nextPerception_) Perceive(now);
    if (now >= nextThink_) Think(now);
    Act(now, engine::Time::deltaTime());
}

// ---- what it knows ----

bool SoldierBrain::EnemyValid() const {
    // An enemy given by SetTarget may have no SoldierTarget; it is then judged by its active state
    // alone.
    return enemy_ && enemy_->gameObject().activeInHierarchy() && !(enemyTarget_ && enemyTarget_->withdrawn());
}

engine::Vector3 SoldierBrain::EyePosition() const {
    return eyes ? eyes->position() : transform().position() + engine::kUp * 1.6f;
}

engine::Vector3 SoldierBrain::EnemyAimPoint() const {
    // Act asks for this point every frame, enemy or not, which is why the last fallback is a
    // remembered position.
    if (enemyAim_) return enemyAim_->position();
    return enemy_ ? enemy_->position() + engine::kUp * 1.2f : lastKnown_;
}

bool SoldierBrain::CanSee(const engine::Vector3& eye, const engine::Vector3& point, bool withinView) const {
    const engine::Vector3 to = point - eye;
    const float distance = glm::length(to);
    if (distance > sightRange) return false;
    // Within closeAwareness a point is noticed in any direction. Beyond it fieldOfView is the full
    // angle, so 120 allows 60 degrees to either side, measured on the ground plane.
    if (withinView && distance > closeAwareness && FlatAngle(transform().forward(), to) > fieldOfView * 0.5f)
        return false;
    return !engine::PhysicsWorld::Of(world()).Linecast(eye, point, sightMask_).has_value();
}

void SoldierBrain::Perceive(double now) {
    nextPerception_ = now + perceptionInterval;
    const engine::Vector3 eye = EyePosition();
    // Only an enemy already being engaged counts as current; after an alert the same enemy has to
    // be found anew like any other.
    const bool tracking = state_ == SoldierState::Engaging && EnemyValid();

    SoldierTarget* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    bool seesCurrent = false;
    float currentDistance = 0;
    for (const auto& known : target_->knownEnemies) {
        SoldierTarget* other = known.Get();
        if (!other || !other->gameObject().activeInHierarchy()) continue;
        const bool current = tracking && other == enemyTarget_.Get();
        const engine::Vector3 point = current ? EnemyAimPoint() : other->AimPoint();
        // The current enemy is exempt from the view angle, so it is not lost merely because the
        // soldier has turned away; the others have to come into view.
        if (!CanSee(eye, point, !current)) continue;
        const float d = engine::Distance(eye, point);
        if (current) {
            seesCurrent = true;
            currentDistance = d;
        }
        if (d < nearestDistance) {
            nearest = other;
            nearestDistance = d;
        }
    }
    // A target given by SetTarget need not be registered; it is watched all the same.
    if (tracking && !enemyTarget_ && CanSee(eye, EnemyAimPoint(), false)) {
        seesCurrent = true;
        currentDistance = engine::Distance(eye, EnemyAimPoint());
        nearestDistance = std::min(nearestDistance, currentDistance);
    }

    const bool saw = seesCurrent || nearest;
    if (!saw) {
        seesEnemy_ = false;
        // A hunting soldier knows where its quarry is even unseen: lastKnown_ keeps following it,
        // and Think moves towards that point.
        if (hunting_ && EnemyValid()) lastKnown_ = enemy_->position();
        return;
    }
    // Keep the current enemy unless another is much nearer.
    if (!seesCurrent || (nearest && nearest != enemyTarget_.Get() && nearestDistance * 1.5f < currentDistance)) {
        // With the current enemy at 30 units, another at 19 takes over (28.5 is less than 30)
        // while one at 21 does not. When the current enemy is unseen, saw can only come from
        // nearest, so the pointer is set in both cases. The hunt goes on only if nearest is the
        // enemy already held.
        hunting_ = hunting_ && nearest && enemyTarget_.Get() == nearest;
        Engage(nearest, &nearest->transform(), nearest->sightPoint.Get(), now);
    }
    // Sight has just been gained, so the reaction delay starts and the allies are told, once and
    // not at each check. Engage clears seesEnemy_ on a change of enemy, so a switch passes through
    // here too.
    if (!seesEnemy_) {
        reactionEnd_ = now + reactionTime;
        if (enemyTarget_) CallOut(*enemyTarget_, now);
    }
    seesEnemy_ = true;
    lastSeen_ = now;
    lastKnown_ = enemy_->position();
    state_ = SoldierState::Engaging;
}

void SoldierBrain::Engage(SoldierTarget* enemyTarget, engine::Transform* root, engine::Transform* aim, double now) {
    // Engaging the same enemy again keeps the running reaction delay, so repeated hits or reports
    // do not put off the first shot.
    if (enemy_.Get() != root) {
        seesEnemy_ = false;
        reactionEnd_ = now + reactionTime;
    }
    enemyTarget_ = enemyTarget;
    enemy_ = root;
    enemyAim_ = aim;
    if (root) lastKnown_ = root->position();
    // Set even without sight of the enemy: it starts the memory time, without which Think could
    // give the enemy up at once.
    lastSeen_ = now;
    state_ = SoldierState::Engaging;
}

void SoldierBrain::SetTarget(engine::Handle<engine::Transform> targetTransform,
                             engine::Handle<engine::Transform> lineOfSight) {
    if (state_ == SoldierState::Dead || !targetTransform) return;
    const double now = engine::Time::timeAsDouble();
    // May be null, as the target need not be a SoldierTarget; Perceive then watches it through its
    // branch for unregistered enemies.
    auto* other = targetTransform->gameObject().GetComponentInParent<SoldierTarget>();
    Engage(other, targetTransform.Get(), lineOfSight ? lineOfSight.Get() : targetTransform.Get(), now);
    // Lifts the memory limit in Think, so the soldier keeps going after an unseen target for as
    // long as it stays valid.
    hunting_ = true;
    // Both checks fall due now, so the next Update perceives and decides without waiting out the
    // intervals.
    nextPerception_ = now;
    nextThink_ = now;
}

void SoldierBrain::Notice(SoldierTarget& enemy) {
    if (state_ == SoldierState::Dead || !target_->IsEnemyOf(enemy)) return;
    const double now = engine::Time::timeAsDouble();
    // A soldier that already sees a valid enemy is not drawn away by another.
    if (state_ == SoldierState::Engaging && seesEnemy_ && EnemyValid()) return;
    Engage(&enemy, &enemy.transform(), enemy.sightPoint.Get(), now);
    nextPerception_ = now;
    nextThink_ = now;
}

// Names an enemy without engaging it: the soldier goes to look at the given place, and holds fire
// until it is engaging and sees the enemy for itself.
void SoldierBrain::Alert(SoldierTarget& enemy, const engine::Vector3& where, double now) {
    enemyTarget_ = &enemy;
    enemy_ = &enemy.transform();
    enemyAim_ = enemy.sightPoint;
    lastKnown_ = where;
    alertUntil_ = now + memoryTime;
    state_ = SoldierState::Alerted;
    nextPerception_ = now;
    nextThink_ = now;
}

void SoldierBrain::Hear(SoldierTarget& shooter, const engine::Vector3& position) {
    // An engaged soldier ignores the noise, as Alert would drop it out of the fight.
    if (state_ == SoldierState::Dead || state_ == SoldierState::Engaging || !target_->IsEnemyOf(shooter)) return;
    if (engine::Distance(transform().position(), position) > hearingRange) return;
    Alert(shooter, position, engine::Time::timeAsDouble());
}

void SoldierBrain::Damaged(engine::Transform* attacker, const engine::Vector3& attackerPos) {
    if (state_ == SoldierState::Dead) return;
    // Killed pushes the body away from this point, so the last hit has to be reported before the
    // death.
    lastAttackerPos_ = attackerPos;
    if (animator_) animator_->Flinch(attackerPos);
    const double now = engine::Time::timeAsDouble();
    auto* other = attacker ? attacker->gameObject().GetComponentInParent<SoldierTarget>() : nullptr;
    if (other && target_->IsEnemyOf(*other)) {
        if (!(state_ == SoldierState::Engaging && seesEnemy_ && EnemyValid())) {
            Engage(other, &other->transform(), other->sightPoint.Get(), now);
            // Engage has stored where the attacker's root stands; the place the hit was reported
            // from replaces it.
            lastKnown_ = attackerPos;
        }
    } else if (state_ == SoldierState::Idle) {
        // No recognised enemy behind the hit: an idle soldier goes to look, while one already
        // alerted or engaging keeps its course.
        lastKnown_ = attackerPos;
        alertUntil_ = now + memoryTime;
        state_ = SoldierState::Alerted;
    }
    nextPerception_ = now;
    nextThink_ = now;
}

void SoldierBrain::CallOut(SoldierTarget& enemy, double now) {
    for (SoldierBrain* ally : SoldierSquad::Of(world()).brains()) {
        if (ally == this || ally->state_ == SoldierState::Engaging || ally->target_->IsEnemyOf(*target_)) continue;
        if (engine::Distance(ally->transform().position(), transform().position()) > callOutRadius) continue;
        // The ally learns who and where the enemy is, but seesEnemy_ is not set for it, so its own
        // Perceive has to confirm the sight before it fires.
        ally->Engage(&enemy, &enemy.transform(), enemy.sightPoint.Get(), now);
        ally->nextThink_ = now;
    }
}

void SoldierBrain::Killed(bool isPlayerKilled) {
    if (state_ == SoldierState::Dead) return;
    // Set first, so that a further Killed, Damaged or Update returns at once.
    state_ = SoldierState::Dead;
    seesEnemy_ = false;
    crouching_ = false;
    ReleaseCover();
    // Done now rather than when the body is removed corpseTime later, so that call-outs no longer
    // reach it.
    SoldierSquad::Of(world()).RemoveBrain(*this);
    if (agent_) agent_->SetEnabled(false);
    target_->Withdraw();
    // The body no longer stops bullets.
    std::vector<SoldierHitBox*>& boxes = HitBoxList();
    std::vector<engine::Collider*>& colliders = BoxColliderList();
    // The shared list still holds the pointers of the previous death.
    boxes.clear();
    gameObject().CollectInChildren(boxes, false);
    for (auto* box : boxes) {
        colliders.clear();
        box->gameObject().CollectComponents(colliders);
        for (auto* collider : colliders) collider->SetEnabled(false);
    }
    if (animator_) animator_->Die(lastAttackerPos_);
    world().Destroy(gameObject(), corpseTime);
    // Raised last, when cover, squad and target have already been given up, so listeners find the
    // death complete.
    Died.Raise(isPlayerKilled, target_->teamId);
}

// ---- decisions ----

void SoldierBrain::Think(double now) {
    nextThink_ = now + decisionInterval;
    if (state_ == SoldierState::Engaging && !EnemyValid()) {
        // The enemy is gone: look where it was for a while.
        enemy_.Reset();
        enemyTarget_.Reset();
        hunting_ = false;
        seesEnemy_ = false;
        ReleaseCover();
        // Half the usual time: with a memoryTime of 8 the soldier looks around for 4 seconds.
        alertUntil_ = now + memoryTime * 0.5;
        state_ = SoldierState::Alerted;
    }
    switch (state_) {
        case SoldierState::Idle: ThinkIdle(now); return;
        case SoldierState::Alerted: ThinkAlerted(now); return;
        case SoldierState::Dead: return;
        case SoldierState::Engaging: break;
    }
    if (!seesEnemy_ && !hunting_ && now - lastSeen_ > memoryTime) {
        // Sight was lost too long ago. The enemy handles stay set; ThinkAlerted clears them if the
        // alert runs out.
        ReleaseCover();
        alertUntil_ = now + memoryTime;
        state_ = SoldierState::Alerted;
        return;
    }
    const float distance = FlatDistance(transform().position(), lastKnown_);
    if (style == SoldierStyle::Berserker) {
        ReleaseCover();
        // Stops at berserkDistance from an enemy in sight, but goes to within 1 unit of the place
        // where an unseen one was.
        MoveTo(lastKnown_, fullSpeed, seesEnemy_ ? berserkDistance : 1);
        return;
    }
    ThinkTactical(now, distance);
}

// With the enemy in sight the soldier prefers, in this order, to hold cover that still hides it,
// to find new cover, to close in and to strafe. Out of sight it waits in cover, may throw a
// grenade, and otherwise advances.
void SoldierBrain::ThinkTactical(double now, float distance) {
    if (seesEnemy_) {
        if (cover_) {
            // Flanked: the enemy sees into the cover.
            if (!HiddenFrom(world(), cover_->position, EnemyAimPoint(), coverSearch_)) {
                // Control goes on to the search below, so a new spot can be taken in the same
                // decision.
                ReleaseCover();
            } else {
                // After advanceTime in cover the soldier works its way forward: at distance 12 it
                // asks for a spot within 9 of the enemy. If none is found it keeps the present
                // one, since SeekCover lets go only on success.
                if (inCover() && now - coverSince_ > advanceTime && distance > minCoverDistance * 1.5f &&
                    now >= nextCoverSearch_)
                    SeekCover(now, distance - 3);
                return;
            }
        }
        if (distance > minCoverDistance && now >= nextCoverSearch_ && SeekCover(now, distance + 2)) return;
        if (distance > engageDistance) {
            // Stopping well inside the limit keeps a small step back by the enemy from starting
            // the walk again: an engageDistance of 20 stops at 16.
            MoveTo(lastKnown_, alertSpeed, engageDistance * 0.8f);
            return;
        }
        Strafe();
        return;
    }
    if (inCover() && now - lastSeen_ < coverPatience) return;
    // The chance is rolled at each decision, so a shorter decisionInterval also means more
    // frequent throws.
    if (now - lastSeen_ < memoryTime && engine::Random::Value() < grenadeChance && gun_->CanThrowGrenade(distance)) {
        // A time step of 1 allows a whole second's worth of turning at once, so the body faces the
        // throw before it is made.
        TurnToward(lastKnown_, 1);
        gun_->ThrowGrenade(lastKnown_);
        return;
    }
    // Advance on where the enemy was.
    ReleaseCover();
    MoveTo(lastKnown_, hunting_ || distance > engageDistance ? fullSpeed : alertSpeed, 1.5f);
}

bool SoldierBrain::SeekCover(double now, float maxThreatDistance) {
    // Set before the search, so a failed one also has to wait 2 to 3 seconds before the next.
    nextCoverSearch_ = now + 2.0 + engine::Random::Range(0.0f, 1.0f);
    CoverSearch search = coverSearch_;
    search.maxThreatDistance = maxThreatDistance;
    auto spot = FindCover(world(), *this, transform().position(), EnemyAimPoint(), search);
    if (!spot) return false;
    // The old spot is given up only once a new one is found, and before the assignment, because
    // ReleaseCover clears cover_.
    ReleaseCover();
    cover_ = spot;
    if (cover_->point) cover_->point->occupant = this;
    coverSince_ = now;
    // Hidden with the phase already over: on arrival Act flips it at once, so the soldier starts
    // by rising to fire.
    coverHidden_ = true;
    coverPhaseEnd_ = now;
    MoveTo(cover_->position, fullSpeed, 0.2f);
    return true;
}

void SoldierBrain::ReleaseCover() {
    // The occupant is cleared only if it is still this soldier, so another's claim on the point is
    // left alone.
    if (cover_ && cover_->point && cover_->point->occupant.Get() == this) cover_->point->occupant.Reset();
    cover_.reset();
    crouching_ = false;
}

bool SoldierBrain::inCover() const {
    return cover_ && FlatDistance(transform().position(), cover_->position) < kInCoverDistance;
}

void SoldierBrain::Strafe() {
    const engine::Vector3 toEnemy = Flat(lastKnown_ - transform().position());
    if (glm::length(toEnemy) == 0) return;
    // The side flips on arrival, so repeated decisions swing the soldier to and fro.
    if (Arrived() || !hasDestination_) strafeSide_ = -strafeSide_;
    // The heading turned a quarter on the ground: towards (0, 0, 1), side 1 gives (1, 0, 0) and
    // side -1 gives (-1, 0, 0).
    const engine::Vector3 side{toEnemy.z * static_cast<float>(strafeSide_), 0,
                               -toEnemy.x * static_cast<float>(strafeSide_)};
    MoveTo(transform().position() + side * strafeDistance, alertSpeed, 0.3f);
}

void SoldierBrain::ThinkAlerted(double now) {
    if (now >= alertUntil_) {
        state_ = SoldierState::Idle;
        enemy_.Reset();
        enemyTarget_.Reset();
        // Arrived now reports true, so a wandering or searching soldier picks a new point at its
        // next idle decision.
        hasDestination_ = false;
        return;
    }
    if (FlatDistance(transform().position(), lastKnown_) > 2) {
        MoveTo(lastKnown_, alertSpeed, 1.5f);
    } else if (Arrived() && now >= nextIdleMove_) {
        // Nothing here: look around close by.
        const engine::Vector2 around = engine::Random::InsideUnitCircle() * (searchRadius * 0.5f);
        MoveTo(lastKnown_ + engine::Vector3{around.x, 0, around.y}, alertSpeed, 0.5f);
        nextIdleMove_ = now + engine::Random::Range(2.0f, 4.0f);
    }
}

void SoldierBrain::ThinkIdle(double now) {
    const engine::Vector3 post = keyPoint ? keyPoint->position() : home_;
    switch (idleBehaviour) {
        case SoldierIdle::Stand:
            if (FlatDistance(transform().position(), post) > 1.5f)
                MoveTo(post, idleSpeed, 0.5f);
            else
                Halt();
            return;
        case SoldierIdle::Wander:
        case SoldierIdle::Search: {
            // A new point is due on arrival or when the time runs out, whichever comes first, so
            // one that cannot be reached does not hold the soldier up.
            if (now < nextIdleMove_ && !Arrived()) return;
            const bool search = idleBehaviour == SoldierIdle::Search;
            const engine::Vector3 centre = search && moveTarget ? moveTarget->position() : post;
            const engine::Vector2 around = engine::Random::InsideUnitCircle() * searchRadius;
            MoveTo(centre + engine::Vector3{around.x, 0, around.y}, idleSpeed, 0.5f);
            nextIdleMove_ = now + (search ? engine::Random::Range(3.0f, 6.0f) : engine::Random::Range(5.0f, 10.0f));
            return;
        }
    }
}

// ---- moving ----

void SoldierBrain::MoveTo(const engine::Vector3& point, float speed, float stoppingDistance) {
    if (!agent_ || !agent_->isActiveAndEnabled()) return;
    // Set before the early return below, so a change of pace takes effect even when the path is
    // kept: a point moved by 0.5 keeps it, one moved by 0.8 asks for a new one.
    agent_->speed = speed;
    agent_->stoppingDistance = stoppingDistance;
    agent_->isStopped = false;
    if (hasDestination_ && engine::Distance(point, destination_) < kRepathDistance && agent_->hasPath()) return;
    if (agent_->SetDestination(point)) {
        destination_ = point;
        hasDestination_ = true;
    }
}

void SoldierBrain::Halt() {
    if (!agent_ || !hasDestination_) return;
    agent_->ResetPath();
    hasDestination_ = false;
}

bool SoldierBrain::Arrived() const {
    // Having nowhere to go counts as arrived, which lets the callers choose the next point.
    if (!agent_ || !hasDestination_) return true;
    return !agent_->pathPending() && agent_->remainingDistance() <= agent_->stoppingDistance + 0.1f;
}

void SoldierBrain::TurnToward(const engine::Vector3& point, float dt) {
    const engine::Vector3 heading = Flat(point - transform().position());
    if (glm::length(heading) == 0) return;
    // At a turnSpeed of 360 and a step of 0.02 seconds the body turns by at most 7.2 degrees.
    transform().SetRotation(
        engine::RotateTowards(transform().rotation(), engine::LookRotation(heading), turnSpeed * dt));
}

// ---- every frame ----

void SoldierBrain::Act(double now, float dt) {
    const bool facing =
        state_ == SoldierState::Engaging && EnemyValid() && (seesEnemy_ || now - lastSeen_ < kFacingMemory);
    // Agent and TurnToward would both turn the body, so the agent gives way while the soldier
    // faces its enemy.
    if (agent_) agent_->updateRotation = !facing;
    const engine::Vector3 aimPoint = EnemyAimPoint();
    if (facing) TurnToward(seesEnemy_ ? aimPoint : lastKnown_, dt);

    // In cover: crouch hidden, then rise to fire, in turns.
    if (inCover()) {
        if (now >= coverPhaseEnd_) {
            coverHidden_ = !coverHidden_;
            coverPhaseEnd_ = now + (coverHidden_ ? engine::Random::Range(coverHideMin, coverHideMax)
                                                 : engine::Random::Range(coverPeekMin, coverPeekMax));
        }
        crouching_ = coverHidden_;
    } else {
        crouching_ = false;
    }

    if (facing && seesEnemy_ && !crouching_ && now >= reactionEnd_) {
        const engine::Vector3 muzzle = gun_->MuzzlePosition();
        // The angle compares the body's heading with the line from the muzzle and ignores height,
        // so an enemy far above or below does not hold back the shot by itself.
        if (FlatAngle(transform().forward(), aimPoint - muzzle) <= gun_->maxFiringAngle &&
            engine::Distance(muzzle, aimPoint) <= gun_->range)
            gun_->Fire(aimPoint);
    }

    if (animator_) {
        const float speed = agent_ && agent_->isActiveAndEnabled() ? glm::length(agent_->velocity()) : 0.0f;
        SoldierMotion motion;
        motion.speed = speed;
        motion.crouching = crouching_;
        motion.aiming = facing;
        motion.sinceShot = static_cast<float>(now - gun_->lastShotTime());
        motion.reloadProgress = gun_->ReloadProgress();
        motion.sinceThrow = static_cast<float>(now - gun_->lastThrowTime());
        // The time and side of the last hit are not filled in here; the animator adds its own in
        // LateUpdate.
        animator_->Drive(motion);
    }
}

}  // namespace tf
