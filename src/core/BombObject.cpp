/*
 * Measures how long the player has stood at a bomb and blinks its lamp meanwhile. The trigger
 * callbacks switch `clear`, and Update adds frame time to `timer` only while it is set. At `time`
 * the bomb raises BombClearOver and is destroyed. Leaving does not reset `timer`, so a player who
 * returns carries on from there.
 */
#include "core/BombObject.h"

#include "core/GameControll.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "platform/minimap/MinimapMarker.h"
#include "ui/GamePanel.h"

#include <cmath>

namespace tf {
namespace {

constexpr const char* kPlayerTag = "Player";

}  // namespace

void BombObject::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag() != kPlayerTag) return;
    clear = true;
    if (GamePanel* hud = GamePanel::Instance.Get()) GameControll::ShowProgressGroup(hud->imgBombProgress, true);
    OnBombClear.Raise();
}

void BombObject::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().tag() != kPlayerTag) return;
    clear = false;
    BombClearExit.Raise();
}

// Halfway through, the period lies midway between blinkSlow and blinkFast. A `time` of 0 counts as
// finished, which avoids dividing by zero.
float BombObject::BlinkPeriod() const { return engine::Lerp(blinkSlow, blinkFast, time > 0 ? timer / time : 1); }

void BombObject::Update() {
    Blink();
    if (!clear) return;
    timer += engine::Time::deltaTime();
    if (GamePanel* hud = GamePanel::Instance.Get()) hud->UpdateBombProgress(time > 0 ? timer / time * 100 : 100);
    if (timer < time) return;
    // Disabled before the event goes out, and destroyed only after it, so handlers run while the
    // bomb still exists.
    SetEnabled(false);
    if (auto* marker = GetComponent<MinimapMarker>()) marker->OnDie();
    BombClearOver.Raise();
    world().Destroy(gameObject());
}

void BombObject::Blink() {
    engine::MeshRenderer* light = lamp.Get();
    if (!light) return;
    blinkClock_ += engine::Time::deltaTime();
    const float period = BlinkPeriod();
    // Drops whole periods at once, as a long frame can pass several: 2.5 with a period of 1 leaves
    // 0.5.
    if (blinkClock_ >= period) blinkClock_ -= period * std::floor(blinkClock_ / period);
    // Lit for the first third of each period: short flashes read as a warning light.
    const bool lit = blinkClock_ < period / 3;
    light->emission = lit ? 1.0f : 0.0f;
    light->color = lit ? lampOn : lampOff;
}

}  // namespace tf
