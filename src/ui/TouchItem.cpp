/*
 * Converts finger movement into view rotation and tracks a press on the fire button. Each drag
 * event passes the movement since LastPos to Look, which scales it and turns body and head
 * separately.
 */
#include "ui/TouchItem.h"

#include "player/MouseController.h"
#include "ui/AimAssist.h"
#include "ui/PlayControll.h"
#include "ui/TouchRotate.h"

namespace tf {

TouchItem::TouchItem(engine::Handle<MouseController> playerBady, engine::Handle<MouseController> playerHealth)
    : _playerBady(std::move(playerBady)), _playerHealth(std::move(playerHealth)) {}

void TouchItem::OnPointerDown(const engine::PointerEventData& pointer) {
    InputX = InputY = 0;
    LastPos = pointer.position;
    TouchRotate* area = TouchRotate::Instance.Get();
    isShoot = area && area->OnClickShoot({pointer.position.x, pointer.position.y, 0});
}

void TouchItem::OnPointerUp(const engine::PointerEventData&) {
    // Only the finger that went down on the fire button may release it; lifting another one leaves
    // the area's isShoot alone.
    if (!isShoot) return;
    isShoot = false;
    if (TouchRotate* area = TouchRotate::Instance.Get()) area->isShoot = false;
}

engine::Vector2 TouchItem::Look(engine::Vector2 step, MouseController* body, MouseController* head) {
    const TouchRotate* area = TouchRotate::Instance.Get();
    const PlayControll* panel = PlayControll::Instance.Get();
    const bool aiming = panel && panel->aiming;
    // Aiming has a sensitivity of its own (the look sensitivity until the player sets it).
    const float f = area ? (aiming ? area->aimF : area->f) : 0.08f;
    // Screens count y downward; the view tilts up when the finger moves up.
    engine::Vector2 input = engine::Vector2{step.x * f, -step.y * f} * AimAssist::LookScale();
    // aiming is true only with a panel present, so the pointer is valid here. With cameraf at 2
    // the turn is divided by 6.
    if (aiming) input /= panel->cameraf * 3;
    if (body) body->PlayerRotate(input.x, 0);
    if (head) head->PlayerRotate(0, input.y);
    return input;
}

void TouchItem::OnDrag(const engine::PointerEventData& pointer) {
    const engine::Vector2 input = Look(pointer.position - LastPos, _playerBady.Get(), _playerHealth.Get());
    InputX = input.x;
    InputY = input.y;
    // Moved along after every event; otherwise the next step would count the same distance again.
    LastPos = pointer.position;
}

}  // namespace tf
