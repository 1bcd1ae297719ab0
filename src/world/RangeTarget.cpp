/*
 * Counts damage until health runs out, then plays the fall, the pause and the rise in one routine.
 * The down flag holds from the last hit until that routine ends, so hits in between change
 * nothing.
 */
#include "world/RangeTarget.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "player/FiringRange.h"
#include "ui/GamePanel.h"

namespace tf {

void RangeTarget::Awake() {
    currentHealth = health;
    upright_ = transform().localRotation();
}

void RangeTarget::ApplyDamage(float damage, engine::Vector3, engine::Vector3, engine::Transform*, bool isPlayer,
                              bool isExplosion) {
    if (down) return;
    ++hits;
    // The full hit counts: two of 60 on 100 health leave currentHealth at -20 and add 120 here.
    damageTaken += damage;
    currentHealth -= damage;
    if (isPlayer && !isExplosion)
        if (GamePanel* hud = GamePanel::Instance.Get()) hud->ShowDamage(damage);
    if (currentHealth > 0) return;
    down = true;
    if (FiringRange* range = FiringRange::Instance.Get()) range->TargetDown();
    if (gameObject().activeInHierarchy()) StartCoroutine(FallAndRise());
}

engine::Routine RangeTarget::FallAndRise() {
    const engine::Quaternion flat = upright_ * engine::Euler(80, 0, 0);
    // The rates of 5 here and 3 below make the fall last about 0.2 seconds and the rise about
    // 0.33.
    for (float t = 0; t < 1;) {
        t += engine::Time::deltaTime() * 5;
        transform().SetLocalRotation(engine::Slerp(upright_, flat, t));
        co_await engine::NextFrame{};
    }
    co_await engine::WaitSeconds(standUpDelay);
    for (float t = 0; t < 1;) {
        t += engine::Time::deltaTime() * 3;
        transform().SetLocalRotation(engine::Slerp(flat, upright_, t));
        co_await engine::NextFrame{};
    }
    currentHealth = health;
    down = false;
}

}  // namespace tf
