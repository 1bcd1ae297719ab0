#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/NamedEnum.h"
#include "platform/soldier/SoldierCover.h"
#include "platform/soldier/SoldierEvents.h"

#include <optional>
#include <vector>

namespace engine {
class NavMeshAgent;
}

namespace tf {

class SoldierAnimator;
class SoldierGun;
class SoldierHealth;
class SoldierTarget;

// How a soldier fights. Tactical: takes cover, fires from it in peeks, advances from cover to
// cover, strafes in the open, throws grenades at enemies that hide. Berserker: runs straight at
// its enemy, firing on the way.
enum class SoldierStyle { Tactical, Berserker };
// What a soldier does while it knows of no enemy. Stand: holds its key point (or where it
// spawned). Wander: strolls around it. Search: sweeps the ground around its move target.
enum class SoldierIdle { Stand, Wander, Search };
// Idle: unaware. Alerted: heard or lost an enemy and goes to look. Engaging: fights an enemy it
// sees or knows about.
enum class SoldierState { Idle, Alerted, Engaging, Dead };

inline constexpr std::array<std::pair<SoldierStyle, std::string_view>, 2> kSoldierStyleNames{
    {{SoldierStyle::Tactical, "Tactical"}, {SoldierStyle::Berserker, "Berserker"}}};
inline constexpr std::array<std::pair<SoldierIdle, std::string_view>, 3> kSoldierIdleNames{
    {{SoldierIdle::Stand, "Stand"}, {SoldierIdle::Wander, "Wander"}, {SoldierIdle::Search, "Search"}}};

// The mind of one soldier. It perceives the registered targets of other teams by sight (within
// a field of view, with a clear line) and by the sound of their shots, moves over the navigation
// mesh at its idle, alerted or full speed, and fights as its style says. Perception and decisions
// run a few times a second, spread over frames; turning, firing and the figure's pose every frame.
class SoldierBrain final : public engine::Component {
public:
    float fullSpeed = 4;
    float alertSpeed = 2.5f;
    float idleSpeed = 1.2f;
    float turnSpeed = 300;  // degrees per second

    float sightRange = 60;
    float fieldOfView = 140;   // degrees, the whole cone
    float closeAwareness = 4;  // enemies this close are noticed whatever the soldier faces
    float hearingRange = 35;
    float perceptionInterval = 0.2f;
    float reactionTime = 0.6f;  // seconds from sighting an enemy to the first shot
    float memoryTime = 8;       // seconds an unseen enemy is still fought
    float callOutRadius = 20;   // allies this close learn of an enemy it sights
    std::vector<int> sightBlockers{0, 13};
    engine::Handle<engine::Transform> eyes;

    SoldierStyle style = SoldierStyle::Tactical;
    float decisionInterval = 0.4f;
    float engageDistance = 25;  // in the open it closes to this distance
    float berserkDistance = 3;  // a berserker closes to this
    float strafeDistance = 4;
    float coverRadius = 12;
    float minCoverDistance = 6;  // closer than this it fights without cover
    float coverHideMin = 1;
    float coverHideMax = 2.5f;
    float coverPeekMin = 1.5f;
    float coverPeekMax = 3;
    float coverPatience = 5;  // seconds in cover without seeing the enemy before moving on
    float advanceTime = 9;    // seconds in one cover before moving up to a nearer one
    float grenadeChance = 0.35f;

    SoldierIdle idleBehaviour = SoldierIdle::Stand;
    engine::Handle<engine::Transform> moveTarget;
    engine::Handle<engine::Transform> keyPoint;
    float searchRadius = 10;
    float corpseTime = 6;  // seconds a body lies before it is removed

    static constexpr auto fields = engine::authored(
        engine::field("fullSpeed", &SoldierBrain::fullSpeed), engine::field("alertSpeed", &SoldierBrain::alertSpeed),
        engine::field("idleSpeed", &SoldierBrain::idleSpeed), engine::field("turnSpeed", &SoldierBrain::turnSpeed),
        engine::field("sightRange", &SoldierBrain::sightRange),
        engine::field("fieldOfView", &SoldierBrain::fieldOfView),
        engine::field("closeAwareness", &SoldierBrain::closeAwareness),
        engine::field("hearingRange", &SoldierBrain::hearingRange),
        engine::field("perceptionInterval", &SoldierBrain::perceptionInterval),
        engine::field("reactionTime", &SoldierBrain::reactionTime),
        engine::field("memoryTime", &SoldierBrain::memoryTime),
        engine::field("callOutRadius", &SoldierBrain::callOutRadius),
        engine::field("sightBlockers", &SoldierBrain::sightBlockers), engine::field("eyes", &SoldierBrain::eyes),
        engine::field("style", &SoldierBrain::style),
        engine::field("decisionInterval", &SoldierBrain::decisionInterval),
        engine::field("engageDistance", &SoldierBrain::engageDistance),
        engine::field("berserkDistance", &SoldierBrain::berserkDistance),
        engine::field("strafeDistance", &SoldierBrain::strafeDistance),
        engine::field("coverRadius", &SoldierBrain::coverRadius),
        engine::field("minCoverDistance", &SoldierBrain::minCoverDistance),
        engine::field("coverHideMin", &SoldierBrain::coverHideMin),
        engine::field("coverHideMax", &SoldierBrain::coverHideMax),
        engine::field("coverPeekMin", &SoldierBrain::coverPeekMin),
        engine::field("coverPeekMax", &SoldierBrain::coverPeekMax),
        engine::field("coverPatience", &SoldierBrain::coverPatience),
        engine::field("advanceTime", &SoldierBrain::advanceTime),
        engine::field("grenadeChance", &SoldierBrain::grenadeChance),
        engine::field("idleBehaviour", &SoldierBrain::idleBehaviour),
        engine::field("moveTarget", &SoldierBrain::moveTarget), engine::field("keyPoint", &SoldierBrain::keyPoint),
        engine::field("searchRadius", &SoldierBrain::searchRadius),
        engine::field("corpseTime", &SoldierBrain::corpseTime));

    // Raised once, when the soldier dies: whether the player killed it, and its team.
    OnAIDeth Died;

    SoldierHealth& health() const { return *health_; }
    SoldierGun& gun() const { return *gun_; }
    SoldierTarget& target() const { return *target_; }

    // Engages that target at once and keeps after it, aiming at lineOfSight (the target itself
    // when empty).
    void SetTarget(engine::Handle<engine::Transform> targetTransform, engine::Handle<engine::Transform> lineOfSight);
    // Becomes aware of an enemy where it is now.
    void Notice(SoldierTarget& enemy);
    // A shot of shooter at position, heard when it is near enough and of another team.
    void Hear(SoldierTarget& shooter, const engine::Vector3& position);
    // The soldier's health took damage from attacker (none for an explosion).
    void Damaged(engine::Transform* attacker, const engine::Vector3& attackerPos);
    // The soldier's health ran out.
    void Killed(bool isPlayerKilled);

    SoldierState state() const { return state_; }
    bool seesEnemy() const { return seesEnemy_; }
    engine::Transform* enemy() const { return enemy_.Get(); }
    const engine::Vector3& lastKnownPosition() const { return lastKnown_; }
    bool crouching() const { return crouching_; }
    const std::optional<CoverSpot>& coverSpot() const { return cover_; }
    bool inCover() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Perceive(double now);
    void Think(double now);
    void ThinkIdle(double now);
    void ThinkAlerted(double now);
    void ThinkTactical(double now, float distance);
    void Act(double now, float dt);

    bool EnemyValid() const;
    engine::Vector3 EyePosition() const;
    engine::Vector3 EnemyAimPoint() const;
    bool CanSee(const engine::Vector3& eye, const engine::Vector3& point, bool withinView) const;
    void Engage(SoldierTarget* enemyTarget, engine::Transform* root, engine::Transform* aim, double now);
    void Alert(SoldierTarget& enemy, const engine::Vector3& where, double now);
    void CallOut(SoldierTarget& enemy, double now);
    bool SeekCover(double now, float maxThreatDistance);
    void ReleaseCover();
    void Strafe();
    void MoveTo(const engine::Vector3& point, float speed, float stoppingDistance);
    void Halt();
    bool Arrived() const;
    void TurnToward(const engine::Vector3& point, float dt);

    engine::Handle<SoldierHealth> health_;
    engine::Handle<SoldierGun> gun_;
    engine::Handle<SoldierTarget> target_;
    engine::Handle<SoldierAnimator> animator_;
    engine::Handle<engine::NavMeshAgent> agent_;
    engine::LayerMask sightMask_ = 0;
    CoverSearch coverSearch_;

    SoldierState state_ = SoldierState::Idle;
    engine::Handle<engine::Transform> enemy_;
    engine::Handle<engine::Transform> enemyAim_;
    engine::Handle<SoldierTarget> enemyTarget_;
    bool hunting_ = false;  // set by SetTarget: it always knows where its target is
    bool seesEnemy_ = false;
    engine::Vector3 lastKnown_{0, 0, 0};
    double lastSeen_ = -1e9;
    double reactionEnd_ = 0;
    double alertUntil_ = 0;
    engine::Vector3 lastAttackerPos_{0, 0, 0};  // where the last damage came from

    std::optional<CoverSpot> cover_;
    double coverSince_ = 0;
    double coverPhaseEnd_ = 0;
    bool coverHidden_ = true;
    bool crouching_ = false;
    double nextCoverSearch_ = 0;
    int strafeSide_ = 1;

    engine::Vector3 home_{0, 0, 0};
    engine::Vector3 destination_{0, 0, 0};
    bool hasDestination_ = false;
    double nextIdleMove_ = 0;
    double nextPerception_ = 0;
    double nextThink_ = 0;
};

}  // namespace tf

namespace engine {
template <>
struct FieldCodec<tf::SoldierStyle> : NamedEnumCodec<tf::SoldierStyle, tf::kSoldierStyleNames> {};
template <>
struct FieldCodec<tf::SoldierIdle> : NamedEnumCodec<tf::SoldierIdle, tf::kSoldierIdleNames> {};
}  // namespace engine
