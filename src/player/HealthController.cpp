/*
 * Takes each kind of damage through ApplyHit, which lowers the hit points and then either
 * announces death or gives the low-health and pain feedback. Init starts the player at maxHP and
 * supplies the capsule whose radius CheckDistanceBelow uses.
 */
#include "player/HealthController.h"

#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Image.h"
#include "player/CameraAnimations.h"
#include "player/MoveController.h"
#include "ui/GamePanel.h"
#include "world/AudioSourceManager.h"
#include "world/Other.h"
#include "world/PlayerAudioManager.h"

namespace tf {

void HealthController::Init(MoveController* m, engine::CapsuleCollider* c) {
    mController = m;
    capsuleCol = c;
    CurrentHP = maxHP;
}

void HealthController::BulletDamage(float damage, engine::Vector3 dir) { ApplyHit(damage, dir); }
void HealthController::MeleeDamage(float damage, engine::Vector3 dir) { ApplyHit(damage, dir); }
void HealthController::FallDamage(float damage, engine::Vector3 dir) { ApplyHit(damage, dir); }

void HealthController::ExplosionDamage(float damage, float intensity, engine::Vector3 dir) {
    ApplyHit(damage, dir);
    // Follows the hit whatever its outcome, so a fatal blast shakes the camera too.
    if (cameraAnim) cameraAnim->ExplosionShakeCamera(intensity * 100, intensity, 3);
}

void HealthController::ApplyHit(float damage, engine::Vector3 dir) {
    // Ignores hits after death, so DieOver is raised once per death; the negated test also stops a
    // NaN.
    if (!(CurrentHP > 0)) return;
    CurrentHP -= damage;
    GamePanel* hud = GamePanel::Instance.Get();
    // Damage may overshoot: 10 minus 25 leaves -15, which the bar shows as empty.
    if (hud && hud->imgHp) hud->imgHp->fillAmount = engine::Clamp01(CurrentHP / maxHP);
    if (hud) hud->Hit(dir);
    if (CurrentHP <= 0) {
        DieOver.Raise();
        return;
    }
    // The limit is inclusive, so 30 of 100 already counts as low.
    const bool low = CurrentHP / maxHP <= kLowHealth;
    if (hud) hud->HPBar(low);
    if (playerAudioManager) playerAudioManager->PlayHeartbeatSound(low);
    if (AudioSourceManager* sounds = AudioSourceManager::Instance.Get()) sounds->PlayButtonSound(Other::pain_small);
}

float HealthController::CheckDistanceBelow() const {
    const float reach = 10 * heightThreshold;
    const float radius = capsuleCol ? capsuleCol->radius() : 0.5f;
    const auto hit = engine::PhysicsWorld::Of(world()).SphereCast(transform().position(), radius, -engine::kUp, reach);
    // With a threshold of 5, a result of 50 can mean that no ground was found.
    return hit ? hit->distance : reach;
}

}  // namespace tf
