#include "app/BattleBot.h"

#include "app/GrenadeLob.h"
#include "core/BombModeControll.h"
#include "core/BombObject.h"
#include "core/GameMgr.h"
#include "core/Hostage.h"
#include "core/LifeTimeControll.h"
#include "core/Player.h"
#include "core/RescueControll.h"
#include "core/TeamControll.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/ScreenJoystick.h"
#include "platform/soldier/SoldierBrain.h"
#include "platform/soldier/SoldierHealth.h"
#include "platform/soldier/SoldierTarget.h"
#include "player/HealthController.h"
#include "player/MouseController.h"
#include "player/WeaponBehaviour.h"
#include "player/WeaponsManager.h"
#include "ui/GamePanel.h"
#include "ui/HudLayout.h"
#include "ui/OverPanel.h"
#include "ui/PlayControll.h"
#include "ui/TouchMove.h"
#include "ui/TouchRotate.h"
#include "world/TankComponent.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace tf::app {
namespace {

using engine::Vector2;
using engine::Vector3;

// What blocks the bot's view and shots: the map's fixed geometry and the barrels.
constexpr engine::LayerMask kSightBlockers = (1u << 0) | (1u << 13);
constexpr float kMaxDragPerFrame = 45;  // screen pixels
constexpr float kLookReach = 110;       // a look finger lifts and lands again this far from its anchor
constexpr float kFireAngle = 2.2f;      // degrees of aim error within which it fires
constexpr float kEngageDistance = 45;
constexpr float kCloseDistance = 14;
constexpr float kLowHealth = 0.4f;
constexpr float kTapInterval = 0.6f;
constexpr float kOnBomb = 0.8f;      // well inside the bomb's trigger
constexpr float kPostRadius = 2.5f;  // how far it strays from the ground it holds
constexpr float kSquadReach = 30;    // how far it goes ahead of its squad
constexpr int kHuntSeconds = 45;
constexpr float kHuntHealth = 0.5f;
// It holds fire while the hostage is this near its line of fire, and a little more for each unit
// of the line, for the spread of its shots (a shot that misses goes on past the foe).
constexpr float kHostageClearance = 0.9f;
constexpr float kHostageSpread = 0.05f;
// Tanks fire at 20 units or nearer: it keeps beyond that, and counts a tank as this much
// farther than a soldier when choosing whom to fight.
constexpr float kTankStandOff = 27;
constexpr float kTankWeight = 1.5f;
constexpr float kTankAim = 1.3f;  // the hull's middle, above the tracks
// A running body cannot fire: closing in on a foe in view stays below the joystick's run push.
constexpr float kCloseIn = 0.5f;
constexpr float kFacingMargin = 3;  // degrees kept inside the body's yaw limits, for the aim's waver
constexpr float kReloadShare = 1.0f / 3;  // with no foe in view it reloads a magazine this empty
// Where a grenade goes: beyond its own blast, within a throw. Hand grenades do not hurt tanks:
// they are for soldiers.
constexpr float kGrenadeNear = 8;
constexpr float kGrenadeFar = 18;
constexpr float kThrowAngle = 4;  // degrees of aim error within which it throws

// Survival's last seconds, when the bot leaves its ground to fight while its health holds.
bool LastStand(const GameControll& match) {
    const HealthController* health = GameMgr::Instance ? GameMgr::Instance->healthController.Get() : nullptr;
    return match.minute * 60 + match.second < kHuntSeconds && health && health->CurrentHP > kHuntHealth * health->maxHP;
}

Vector2 ScreenOf(const engine::Object& o) {
    const auto* rect = o.GetComponent<engine::RectTransform>();
    return rect ? rect->screenPosition() : Vector2(0, 0);
}

// Where a player's thumb comes down on the move area: where the joystick rests while the
// controls are arranged.
Vector2 ThumbPoint(const TouchMove& area) {
    const auto* rect = area.GetComponent<engine::RectTransform>();
    if (!rect) return ScreenOf(area.gameObject());
    const engine::Rect on = rect->screenRect();
    const HudLayout* layout = HudLayout::Instance.Get();
    Vector2 rest = layout ? layout->thumbRest : Vector2(0.5f, 0.5f);
    if (layout && layout->leftHanded) rest.x = 1 - rest.x;
    return on.min() + on.size() * rest;
}

bool Usable(const engine::Handle<engine::Button>& button) {
    return button && button->interactable && button->gameObject().activeInHierarchy();
}

// The living hostage of a Rescue match, or none.
const Hostage* LiveHostage(const GameControll* match) {
    const auto* rescue = dynamic_cast<const RescueControll*>(match);
    const Hostage* hostage = rescue ? rescue->hostageTemp.Get() : nullptr;
    return hostage && !hostage->dead() ? hostage : nullptr;
}

// Whether a shot from eye toward target could hit the hostage, short of the target or past it.
bool HostageInLine(const GameControll* match, const Vector3& eye, const Vector3& target) {
    const Hostage* hostage = LiveHostage(match);
    if (!hostage) return false;
    const Vector3 chest = hostage->transform().position() + Vector3(0, 0.9f, 0);
    const Vector3 line = target - eye;
    const float length = glm::length(line);
    if (length < 1e-3f) return false;
    const float along = glm::dot(chest - eye, line / length);
    if (along <= 0) return false;
    return glm::length(eye + line / length * along - chest) < kHostageClearance + kHostageSpread * along;
}

Vector3 Flat(Vector3 v) {
    v.y = 0;
    const float len = glm::length(v);
    return len > 1e-4f ? v / len : Vector3(0, 0, 0);
}

}  // namespace

BattleBot::~BattleBot() { LiftAll(); }

void BattleBot::Update() {
    if (pendingTap_) {
        // A tap's finger goes up the frame after it went down.
        Lift(kTapFinger, tap_);
        pendingTap_.reset();
        return;
    }
    GameMgr* mgr = GameMgr::Instance.Get();
    GameControll* match = mgr ? mgr->gameControll.get() : nullptr;
    TouchRotate* lookArea = TouchRotate::Instance.Get();
    if (!match || !match->player || !lookArea || !lookArea->PlayerHealth) {
        LiftAll();
        return;
    }
    if (match->gameover) {
        AfterTheEnd();
        return;
    }
    declined_ = false;
    if (match_ != match) {
        match_ = match;
        home_ = match->player->transform().position();
        grenadesAtDraw_ = 0;
    }
    Play(match->player->transform(), lookArea->PlayerHealth->transform());
}

void BattleBot::AfterTheEnd() {
    if (move_.down || look_.down || fire_.down) {
        LiftAll();
        return;
    }
    OverPanel* panel = OverPanel::Instance.Get();
    if (!panel || declined_ || !panel->imgAdsContinue || !panel->imgAdsContinue->gameObject().activeInHierarchy())
        return;
    if (!Usable(panel->btnCancle)) return;
    // The bot never watches the video: it takes the reward of the lost match.
    Tap(ScreenOf(panel->btnCancle->gameObject()));
    declined_ = true;
}

void BattleBot::Play(const engine::Transform& body, const engine::Transform& eye) {
    const double now = engine::Time::timeAsDouble();
    if (now >= nextAimDraw_) {
        // The aim wavers around the chest, now and then toward the head.
        const float up = engine::Random::Value() < 0.3f ? 1.55f : 1.2f;
        const Vector2 wobble = engine::Random::InsideUnitCircle() * 0.22f;
        aimOffset_ = {wobble.x, up + wobble.y, 0};
        nextAimDraw_ = now + 0.6;
    }

    bool visible = false;
    const Foe target = ChooseTarget(eye, visible);
    HealthController* health = GameMgr::Instance->healthController.Get();
    WeaponsManager* weapons = WeaponsManager::Instance.Get();
    WeaponBehaviour* gun = weapons ? weapons->CurrentWeapon() : nullptr;
    PlayControll* controls = PlayControll::Instance.Get();
    GamePanel* hud = GamePanel::Instance.Get();

    if (now >= nextTap_ && health && hud && health->CurrentHP < kLowHealth * health->maxHP && PlayerProxy::Instance &&
        PlayerProxy::Instance->Medikit() > 0 && Usable(hud->btnMedikit)) {
        Tap(ScreenOf(hud->btnMedikit->gameObject()));
        nextTap_ = now + kTapInterval;
        return;
    }
    // An empty magazine at once, a low one while no foe is in view.
    const bool reloadDue =
        gun && (gun->currentAmmo == 0 ||
                (!visible && static_cast<float>(gun->currentAmmo) < kReloadShare * static_cast<float>(gun->magazineSize)));
    if (now >= nextTap_ && reloadDue && controls && gun->magsRemaining > 0 && !gun->reloading &&
        !weapons->GrenadeInHand() && Usable(controls->btnReload)) {
        Tap(ScreenOf(controls->btnReload->gameObject()));
        nextTap_ = now + kTapInterval;
        return;
    }

    // One grenade a draw: once the throw is over and the next has come up (or there is none), the
    // bot goes back for the gun. Before the throw it also goes back with none left to throw, a
    // tank to fight, or its foe out of view, out of a grenade's range or inside its blast. The
    // switch is refused while running: the bot stands still until it takes.
    const WeaponBehaviour* grenade = weapons ? weapons->Grenade.Get() : nullptr;
    const bool thrown = grenade && grenade->currentAmmo + grenade->magsRemaining < grenadesAtDraw_;
    if (weapons && weapons->GrenadeInHand() && grenade && controls && Usable(controls->btnWeapon) &&
        (thrown ? ThrowOver(*grenade) : PutGrenadeAway(*grenade, eye, body, target, visible))) {
        HoldFire(false);
        Walk(eye, {0, 0, 0}, 0);
        if (now >= nextTap_) {
            Tap(ScreenOf(controls->btnWeapon->gameObject()));
            nextTap_ = now + kTapInterval;
        }
        return;
    }

    const Vector3 at = body.position();
    const std::optional<Vector3> goal = Goal(at);
    const bool holding = Holding(at);
    if (!target.transform) {
        HoldFire(false);
        if (goal && !holding)
            WalkToward(body, eye, *goal);
        else
            Walk(eye, {0, 0, 0}, 0);
        return;
    }
    const Vector3 enemyPos = target.transform->position();
    const float aimUp = target.tank ? kTankAim + (aimOffset_.y - 1.2f) : aimOffset_.y;
    const Vector3 aimPoint =
        enemyPos + Vector3(0, aimUp, 0) + Flat(glm::cross(enemyPos - eye.position(), Vector3(0, 1, 0))) * aimOffset_.x;
    const float distance = glm::length(enemyPos - body.position());

    if (visible && distance < kEngageDistance) {
        const bool grenadeInHand = weapons && weapons->GrenadeInHand();
        // With a grenade in hand it lobs it onto the foe.
        const std::optional<Vector3> lob = grenadeInHand ? LobAt(eye, enemyPos) : std::nullopt;
        const float error = LookAt(eye, lob.value_or(aimPoint), false);
        const bool grenadeDue = !target.tank && now >= nextGrenade_ && distance > kGrenadeNear && distance < kGrenadeFar;
        if (!grenadeInHand && grenadeDue && now >= nextTap_ && controls && weapons &&
            weapons->Grenade && weapons->Grenade->magsRemaining > 0 && Usable(controls->btnGrenade)) {
            HoldFire(false);
            Tap(ScreenOf(controls->btnGrenade->gameObject()));
            grenadesAtDraw_ = weapons->Grenade->currentAmmo + weapons->Grenade->magsRemaining;
            nextGrenade_ = now + 18 + engine::Random::Range(0.0f, 10.0f);
            nextTap_ = now + kTapInterval;
            return;
        }
        const bool clear = !HostageInLine(GameMgr::Instance->gameControll.get(), eye.position(), aimPoint);
        // Fire on an empty magazine reloads it when the reload button is away.
        const bool loaded = grenadeInHand ? grenade && grenade->currentAmmo > 0 && lob.has_value() && !thrown
                                          : !gun || gun->currentAmmo > 0 || gun->magsRemaining > 0;
        HoldFire(clear && error < (grenadeInHand ? kThrowAngle : kFireAngle) && loaded);
        if (holding) {
            Walk(eye, {0, 0, 0}, 0);
            return;
        }
        // Close in while far, sidestep when near.
        if (now >= nextStrafeFlip_) {
            strafeSide_ = -strafeSide_;
            nextStrafeFlip_ = now + engine::Random::Range(1.2f, 2.6f);
        }
        const Vector3 toward = Flat(enemyPos - body.position());
        const Vector3 side = Flat(glm::cross(Vector3(0, 1, 0), toward)) * strafeSide_;
        if (target.tank) {
            // Out of the reach of its guns: back off when it comes, close in when it keeps away.
            if (distance < kTankStandOff)
                Walk(eye, side * 0.4f - toward, 0.8f);
            else if (distance > kTankStandOff + 8)
                Walk(eye, toward + side * 0.3f, kCloseIn);
            else
                Walk(eye, side, 0.45f);
            return;
        }
        if (distance > 30)
            Walk(eye, toward + side * 0.3f, kCloseIn);
        else if (distance < kCloseDistance)
            Walk(eye, side - toward * 0.3f, 0.5f);
        else
            Walk(eye, side, 0.45f);
        return;
    }
    HoldFire(false);
    if (!goal) {
        WalkToward(body, eye, Approach(eye, target));
    } else if (!holding) {
        WalkToward(body, eye, *goal);
    } else {
        // At its post it faces the nearest enemy, ready for it.
        LookAt(eye, enemyPos + Vector3(0, 1.5f, 0), true);
        Walk(eye, {0, 0, 0}, 0);
    }
}

bool BattleBot::ThrowOver(const WeaponBehaviour& grenade) { return !grenade.Throwing() && !grenade.reloading; }

bool BattleBot::PutGrenadeAway(const WeaponBehaviour& grenade, const engine::Transform& eye,
                               const engine::Transform& body, const Foe& target, bool visible) const {
    if (grenade.currentAmmo == 0 && grenade.magsRemaining == 0) return true;
    if (!visible || !target.transform || target.tank) return true;
    const Vector3 foe = target.transform->position();
    return glm::length(foe - body.position()) < kGrenadeNear || !LobAt(eye, foe);
}

std::optional<Vector3> BattleBot::Goal(const Vector3& at) const {
    GameControll* match = GameMgr::Instance ? GameMgr::Instance->gameControll.get() : nullptr;
    if (auto* bomb = dynamic_cast<BombModeControll*>(match); bomb && bomb->placedBomb)
        return bomb->placedBomb->transform().position();
    if (const Hostage* hostage = LiveHostage(match); hostage && !hostage->secure)
        return hostage->transform().position();
    // It holds its ground through most of the clock and goes hunting for coins near the end.
    if (dynamic_cast<LifeTimeControll*>(match) && !LastStand(*match)) return home_;
    if (dynamic_cast<TeamControll*>(match)) {
        // Beside its squad: when the nearest friend has fallen behind, it goes back to it.
        const SoldierBrain* nearest = nullptr;
        float best = 1e9f;
        world_.FindObjectsOfType(brains_);
        for (const SoldierBrain* brain : brains_) {
            if (!brain->health().alive() || brain->target().teamId != GameControll::kPlayerTeam) continue;
            const float d = glm::length(brain->transform().position() - at);
            if (d < best) {
                best = d;
                nearest = brain;
            }
        }
        if (nearest && best > kSquadReach) return nearest->transform().position();
    }
    return std::nullopt;
}

bool BattleBot::Holding(const Vector3& at) const {
    GameControll* match = GameMgr::Instance ? GameMgr::Instance->gameControll.get() : nullptr;
    if (auto* bomb = dynamic_cast<BombModeControll*>(match); bomb && bomb->placedBomb) {
        const Vector3 p = bomb->placedBomb->transform().position();
        return glm::length(Vector2(p.x - at.x, p.z - at.z)) < kOnBomb;
    }
    if (dynamic_cast<LifeTimeControll*>(match) && !LastStand(*match))
        return glm::length(Vector2(home_.x - at.x, home_.z - at.z)) < kPostRadius;
    return false;
}

BattleBot::Foe BattleBot::ChooseTarget(const engine::Transform& eyes, bool& visible) const {
    const Vector3 eye = eyes.position();
    Foe bestSeen, nearest;
    float bestSeenDistance = 1e9f, nearestDistance = 1e9f;
    const auto consider = [&](const engine::Transform& t, const TankComponent* tank, float aimHeight) {
        const Vector3 p = t.position();
        const float d = glm::length(p - eye) * (tank ? kTankWeight : 1.0f);
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = {&t, tank};
        }
        const Vector3 aim = p + Vector3(0, aimHeight, 0);
        if (d < bestSeenDistance && Facing(eyes, aim) && Visible(eye, aim, tank ? &t : nullptr)) {
            bestSeenDistance = d;
            bestSeen = {&t, tank};
        }
    };
    world_.FindObjectsOfType(brains_);
    for (SoldierBrain* brain : brains_)
        if (brain->health().alive() && brain->target().teamId != GameControll::kPlayerTeam)
            consider(brain->transform(), nullptr, 1.2f);
    world_.FindObjectsOfType(tanks_);
    for (TankComponent* tank : tanks_)
        if (!tank->dead()) consider(tank->transform(), tank, kTankAim);
    visible = bestSeen.transform != nullptr;
    return visible ? bestSeen : nearest;
}

bool BattleBot::Visible(const Vector3& eye, const Vector3& point, const engine::Transform* body) const {
    const auto hit = engine::Physics::Linecast(eye, point, kSightBlockers);
    // A tank is solid itself: seeing its side is seeing it.
    return !hit || (body && hit->collider->transform().IsChildOf(*body));
}

float BattleBot::LookAt(const engine::Transform& eye, const Vector3& point, bool levelOnly) {
    const TouchRotate* area = TouchRotate::Instance.Get();
    const float f = area ? area->f : 0.08f;
    const float yawRate = f * (area && area->PlayerBady ? area->PlayerBady->sensitivityX : 4);
    const float pitchRate = f * (area && area->PlayerHealth ? area->PlayerHealth->sensitivityY : 4);
    const Vector3 forward = eye.forward();
    const Vector3 to = point - eye.position();
    const float yaw = engine::SignedAngle(Flat(forward), Flat(to), Vector3(0, 1, 0));
    // Past a yaw limit it turns as far as the limit lets it.
    const float turn = TurnFor(yaw).value_or(yaw);
    const float wantPitch = levelOnly ? 0 : std::atan2(to.y, glm::length(Vector2(to.x, to.z))) * 57.2958f;
    const float pitch = wantPitch - std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * 57.2958f;

    const Vector2 size = engine::Input::windowSize();
    const Vector2 anchor{size.x * 0.58f, size.y * 0.3f};
    const Vector2 step{std::clamp(turn / std::max(yawRate, 1e-3f), -kMaxDragPerFrame, kMaxDragPerFrame),
                       std::clamp(-pitch / std::max(pitchRate, 1e-3f), -kMaxDragPerFrame, kMaxDragPerFrame)};
    if (!look_.down || glm::length(look_.position - anchor) > kLookReach) {
        if (look_.down) {
            Lift(kLookFinger, look_);
        } else {
            Press(kLookFinger, look_, anchor);
        }
        return std::abs(yaw) + std::abs(pitch);
    }
    if (glm::length(step) > 0.2f) MoveTo(kLookFinger, look_, look_.position + step);
    return std::abs(yaw) + (levelOnly ? 0 : std::abs(pitch));
}

std::optional<float> BattleBot::TurnFor(float yaw) const {
    const TouchRotate* area = TouchRotate::Instance.Get();
    const MouseController* turning = area ? area->PlayerBady.Get() : nullptr;
    // Limits a whole turn apart or more wrap round: they bound nothing.
    if (!turning || turning->maximumX - turning->minimumX >= 360) return yaw;
    std::optional<float> best;
    for (const float turn : {yaw, yaw - 360, yaw + 360}) {
        const float to = turning->rotationX + turn;
        if (to >= turning->minimumX + kFacingMargin && to <= turning->maximumX - kFacingMargin &&
            (!best || std::abs(turn) < std::abs(*best)))
            best = turn;
    }
    return best;
}

bool BattleBot::Facing(const engine::Transform& eye, const Vector3& point) const {
    return TurnFor(engine::SignedAngle(Flat(eye.forward()), Flat(point - eye.position()), Vector3(0, 1, 0)))
        .has_value();
}

Vector3 BattleBot::Approach(const engine::Transform& eye, const Foe& foe) const {
    const Vector3 at = foe.transform->position();
    const TouchRotate* area = TouchRotate::Instance.Get();
    const MouseController* turning = area ? area->PlayerBady.Get() : nullptr;
    if (!turning || Facing(eye, at + Vector3(0, 1.2f, 0))) return at;
    // The middle of the yaw limits: from a point that far behind the foe along it, the view
    // faces the foe.
    const float middle = (turning->minimumX + turning->maximumX) / 2 - turning->rotationX;
    const Vector3 ahead = Flat(engine::AngleAxis(middle, Vector3(0, 1, 0)) * eye.forward());
    return at - ahead * (foe.tank ? kTankStandOff : kCloseDistance);
}

std::optional<Vector3> BattleBot::LobAt(const engine::Transform& eye, const Vector3& mark) const {
    const Vector3 from = eye.position();
    const Vector3 flat{mark.x - from.x, 0, mark.z - from.z};
    const float distance = glm::length(flat);
    if (distance < 1e-3f) return mark;
    const float g = std::max(-engine::Physics::gravity().y, 0.1f);
    const float drop = std::max(from.y - mark.y, 0.0f);
    const auto angle = LobAngle(distance, drop, WeaponBehaviour::kGrenadeThrowImpulse, g, kGrenadeFar);
    if (!angle) return std::nullopt;
    return from + flat + Vector3(0, distance * std::tan(*angle / 57.2958f), 0);
}

void BattleBot::Walk(const engine::Transform& eye, const Vector3& worldDirection, float amount) {
    TouchMove* area = TouchMove::Instance.Get();
    if (!area || !area->moveJoys || amount <= 0 || glm::length(worldDirection) < 1e-3f) {
        Lift(kMoveFinger, move_);
        return;
    }
    const Vector3 forward = Flat(eye.forward());
    const Vector3 right = Flat(glm::cross(Vector3(0, 1, 0), forward));
    const Vector3 dir = Flat(worldDirection);
    const Vector2 local{glm::dot(dir, right), glm::dot(dir, forward)};
    if (!move_.down) {
        Press(kMoveFinger, move_, ThumbPoint(*area));
        return;
    }
    const Vector2 centre = ScreenOf(area->moveJoys->gameObject());
    // Screens count y downward: pushing the knob up walks forward.
    const float reach = area->moveJoys->KnobRadius * 1.5f * amount;
    MoveTo(kMoveFinger, move_, centre + Vector2(local.x, -local.y) * reach);
}

void BattleBot::WalkToward(const engine::Transform& body, const engine::Transform& eye, const Vector3& goal) {
    const double now = engine::Time::timeAsDouble();
    const Vector3 at = body.position();
    std::vector<Vector3>& path = route_.corners;  // an invalid path has none
    if (now >= nextPath_ || path.empty()) {
        if (engine::NavMesh* mesh = engine::NavigationSystem::Of(world_).navMesh())
            mesh->CalculatePath(at, goal, route_);
        else
            path.clear();
        nextPath_ = now + 0.5;
    }
    while (!path.empty() && glm::length(Vector2(path.front().x - at.x, path.front().z - at.z)) < 1.2f)
        path.erase(path.begin());
    Vector3 next = path.empty() ? goal : path.front();

    if (now >= stuckCheck_) {
        if (glm::length(at - lastPosition_) < 0.4f) {
            unstickUntil_ = now + 0.8;
            strafeSide_ = -strafeSide_;
        }
        lastPosition_ = at;
        stuckCheck_ = now + 1.5;
    }
    const Vector3 toward = Flat(next - at);
    Vector3 direction = toward;
    if (now < unstickUntil_) direction = Flat(glm::cross(Vector3(0, 1, 0), toward)) * strafeSide_ + toward * 0.2f;
    LookAt(eye, at + toward * 10.0f + Vector3(0, 1.6f, 0), true);
    Walk(eye, direction, 0.75f);
}

void BattleBot::HoldFire(bool fire) {
    const TouchRotate* area = TouchRotate::Instance.Get();
    if (!fire || !area || !area->Shoot) {
        Lift(kFireFinger, fire_);
        return;
    }
    if (!fire_.down) Press(kFireFinger, fire_, area->Shoot->rectTransform().screenPosition());
}

void BattleBot::Tap(Vector2 position) {
    Press(kTapFinger, tap_, position);
    pendingTap_ = position;
}

void BattleBot::Press(int id, Finger& finger, Vector2 position) {
    if (finger.down) Lift(id, finger);
    engine::Input::InjectPointer(id, engine::PointerPhase::Down, position);
    finger = {true, position};
}

void BattleBot::MoveTo(int id, Finger& finger, Vector2 position) {
    if (!finger.down) return;
    engine::Input::InjectPointer(id, engine::PointerPhase::Move, position);
    finger.position = position;
}

void BattleBot::Lift(int id, Finger& finger) {
    if (!finger.down) return;
    engine::Input::InjectPointer(id, engine::PointerPhase::Up, finger.position);
    finger.down = false;
}

void BattleBot::LiftAll() {
    Lift(kMoveFinger, move_);
    Lift(kLookFinger, look_);
    Lift(kFireFinger, fire_);
    Lift(kTapFinger, tap_);
}

}  // namespace tf::app
