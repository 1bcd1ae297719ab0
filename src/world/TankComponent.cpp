/*
 * Drives, aims and destroys a tank one frame at a time, on calls from outside. MoveTo asks Stuck
 * whether to go forward or back off, sets heading and speed, and marks the frame as driven;
 * LateUpdate reads that mark, halts a body that got no order and clears it. Aim eases the turret,
 * then the gun, and leaves the remaining error in AimingAngle. ApplyDamage lowers HP until Die
 * reports the death, leaves the wreck and destroys the object.
 */
#include "world/TankComponent.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Rigidbody.h"
#include "platform/minimap/MinimapMarker.h"
#include "ui/GamePanel.h"
#include "world/NavigatorInstance.h"
#include "world/TankWeaponController.h"

#include <cmath>

namespace tf {

namespace {

constexpr float kDegrees = 57.29578f;

// Per axis: the follow value where the axis mask is 1, the kept value where it is 0.
engine::Vector3 Masked(const engine::Vector3& mask, const engine::Vector3& follow, const engine::Vector3& keep) {
    // With mask (0,1,0), follow (10,40,0) and keep (5,0,2) the result is (5,40,2).
    return mask * follow + (engine::Vector3(1, 1, 1) - mask) * keep;
}

}  // namespace

void TankComponent::Awake() {
    weapon = GetComponentInChildren<TankWeaponController>(true);
    body_ = GetComponent<engine::Rigidbody>();
    // The rest angles are read before Aim has turned anything; Aim builds its rotations on them,
    // so a later reading would include aiming.
    if (engine::Object* turret = Turret.Get()) turrentEulerAngle = turret->transform().localEulerAngles();
    if (engine::Object* gun = MainGun.Get()) maingunEulerAngle = gun->transform().localEulerAngles();
}

void TankComponent::MoveTo(NavigatorInstance& navigator) {
    const float dt = engine::Time::deltaTime();
    engine::Transform& hull = transform();
    engine::Rigidbody* body = body_.Get();
    // A kinematic body is treated as none: the transform is moved instead, and Stuck is not
    // consulted.
    if (body && body->isKinematic()) body = nullptr;
    const bool back = body && TankSpeed > 0 && Stuck(dt);
    const engine::Vector3 own = hull.eulerAngles();
    // Only the yaw comes from the guide; the hull keeps its own pitch and roll, so slopes still
    // tilt it.
    const engine::Quaternion desired = engine::Euler(own.x, navigator.transform().eulerAngles().y, own.z);
    // Backing off, it pivots faster, so that it leaves the obstacle at a new angle.
    const float turn = TurnSpeed * 0.1f * dt * (back ? kReverseTurn : 1.0f);
    hull.SetRotation(engine::Lerp(hull.rotation(), desired, turn));
    const engine::Vector3 ahead = hull.forward() * (back ? -kReverseSpeed * TankSpeed : TankSpeed);
    if (body) {
        // The vertical speed is left to the physics; overwriting it would stop the hull from
        // falling.
        body->SetVelocity({ahead.x, body->velocity().y, ahead.z});
        body->WakeUp();
    } else {
        hull.SetPosition(hull.position() + ahead * dt);
    }
    driven_ = true;
}

bool TankComponent::Stuck(float dt) {
    // While backing off only the timer runs. When it runs out, the measuring starts afresh and the
    // hull drives forward in that same frame.
    if (reverseLeft_ > 0) {
        reverseLeft_ -= dt;
        if (reverseLeft_ <= 0) {
            windowTime_ = 0;
            slowWindows_ = 0;
        }
        return reverseLeft_ > 0;
    }
    const engine::Vector3 at = transform().position();
    // Zero marks a window that has not begun, so its start position is taken here.
    if (windowTime_ == 0) windowStart_ = at;
    windowTime_ += dt;
    if (windowTime_ >= kStuckWindow) {
        const engine::Vector3 moved = at - windowStart_;
        // Height is ignored, so a drop is no headway. At TankSpeed 5 a window of 0.5 seconds needs
        // 0.3 * 5 * 0.5 = 0.75 units.
        const bool slow = std::hypot(moved.x, moved.z) < kHeadway * TankSpeed * windowTime_;
        slowWindows_ = slow ? slowWindows_ + 1 : 0;
        // Headway counts once the hull has got well clear of where it first backed off.
        if (!slow && engine::Distance(at, backOffFrom_) > kClearOfObstacle) backOffs_ = 0;
        windowTime_ = 0;
        if (slowWindows_ >= 2) {
            slowWindows_ = 0;
            reverseLeft_ = kReverseTime;
            // Only the first back-off of a series sets the anchor, so repeated tries at one
            // obstacle keep adding up until the hull is clear of it.
            if (backOffs_++ == 0) backOffFrom_ = at;
        }
    }
    return reverseLeft_ > 0;
}

void TankComponent::LateUpdate() {
    if (!driven_) {
        if (engine::Rigidbody* body = body_.Get(); body && !body->isKinematic())
            body->SetVelocity({0, body->velocity().y, 0});
        // A halt is no obstacle: headway is measured again from the next drive.
        windowTime_ = 0;
        slowWindows_ = 0;
    }
    // The mark lasts one frame: MoveTo has to be called again in the next to keep a body rolling.
    driven_ = false;
}

void TankComponent::Aim(const engine::Vector3& target) {
    const float step = TurretSpeed * engine::Time::deltaTime() * 0.1f;
    float turretError = 0;
    if (engine::Object* turretObject = Turret.Get()) {
        engine::Transform& turret = turretObject->transform();
        const engine::Transform* parent = turret.parent();
        // The offset from the turret's pivot, in the parent's space, because the rotation set
        // below is local too.
        const engine::Vector3 local =
            (parent ? parent->InverseTransformPoint(target) : target) - turret.localPosition();
        const engine::Vector3 look = engine::ToEuler(engine::LookRotation(local));
        const engine::Quaternion desired = engine::Euler(Masked(TurretBaseAxis, look, turrentEulerAngle));
        turret.SetLocalRotation(engine::Lerp(turret.localRotation(), desired, step));
        turretError = engine::Angle(turret.localRotation(), desired);
    }
    float gunError = 0;
    if (engine::Object* gunObject = MainGun.Get(); gunObject && turretError < kGunGate) {
        engine::Transform& gun = gunObject->transform();
        const engine::Transform* parent = gun.parent();
        const engine::Vector3 g = (parent ? parent->InverseTransformPoint(target) : target) - gun.localPosition();
        const float h = std::hypot(g.x, g.z);
        // Positive angles about the gun's x axis lower the muzzle: a target above raises it.
        const float elevation = -std::atan2(g.y, h) * kDegrees;
        // A target 1 unit up and 10 away gives about -5.7 degrees, added to the rest angles along
        // MainGunBaseAxis.
        const engine::Quaternion desired = engine::Euler(MainGunBaseAxis * elevation + maingunEulerAngle);
        gun.SetLocalRotation(engine::Lerp(gun.localRotation(), desired, step));
        gunError = engine::Angle(gun.localRotation(), desired);
    }
    AimingAngle = turretError + gunError;
}

void TankComponent::ApplyDamage(float damage, engine::Vector3, engine::Vector3, engine::Transform* attacker,
                                bool isPlayer, bool isExplosion) {
    // A wreck in waiting takes no more hits: one death, one notification.
    if (dead_) return;
    if (isExplosion) {
        // Attacker and frame must both match for a hit to be a repeat. The stored pointer is only
        // compared, so it may outlive its object.
        const std::uint64_t frame = engine::Time::frameCount();
        if (attacker && attacker == lastBlast_ && frame == lastBlastFrame_) return;
        lastBlast_ = attacker;
        lastBlastFrame_ = frame;
    }
    HP -= damage;
    if (HP <= 0) {
        Die();
    } else if (isPlayer && !isExplosion) {
        if (GamePanel* hud = GamePanel::Instance.Get()) hud->ShowDamage(damage);
    }
}

void TankComponent::Die() {
    // Set before the event is raised, so that damage dealt by a listener cannot start a second
    // death.
    dead_ = true;
    AiDeth.Raise(true, 1);
    engine::World& w = world();
    if (engine::Object* wreck = dieTemplate.Get())
        w.Instantiate(*wreck, transform().position(), transform().rotation());
    if (MinimapMarker* marker = GetComponent<MinimapMarker>()) marker->OnDie();
    w.Destroy(gameObject());
}

}  // namespace tf
