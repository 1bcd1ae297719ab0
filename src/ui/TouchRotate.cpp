/*
 * Tracks fingers as TouchItems and routes each pointer event to one of them. A press fills
 * touchItem1 first, then touchItem2, and a third is ignored; drags and lifts go to the item whose
 * LastPos is nearer. SizeFireArea has to run before OnClickShoot can match more than the button's
 * centre, as sizeX and sizeY begin at zero.
 */
#include "ui/TouchRotate.h"

#include "core/ControlSet.h"
#include "core/Set.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "player/MouseController.h"

namespace tf {
namespace {

float SquaredDistance(engine::Vector2 a, engine::Vector2 b) {
    const engine::Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

}  // namespace

void TouchRotate::Awake() { Instance = this; }

void TouchRotate::Start() {
    SizeFireArea();
    if (SetProxy::Instance) f = SetProxy::Instance->Sensitivity();
    // Derived from f, so the stored sensitivity has to be read first.
    aimF = ControlSet{}.AimSensitivity(f);
}

void TouchRotate::SizeFireArea() {
    const engine::Vector2 screen = engine::Input::windowSize();
    if (!Shoot) return;
    const engine::Rect r = Shoot->rectTransform().rect();
    // Half the button's width, scaled by window width over 854: a rectangle 100 wide in a
    // 1708-wide window gives 50 * 2 = 100.
    sizeX = r.width * 0.5f * (screen.x / 854.0f);
    sizeY = r.height * 0.5f * (screen.y / 480.0f);
}

bool TouchRotate::OnClickShoot(engine::Vector3 pos) const {
    if (!Shoot) return false;
    const engine::Vector2 p = Shoot->rectTransform().screenPosition();
    return p.x - sizeX <= pos.x && pos.x <= p.x + sizeX && p.y - sizeY <= pos.y && pos.y <= p.y + sizeY;
}

bool TouchRotate::FirstIsNearer(engine::Vector2 position) const {
    return SquaredDistance(position, touchItem1->LastPos) <= SquaredDistance(position, touchItem2->LastPos);
}

void TouchRotate::OnPointerDown(const engine::PointerEventData& pointer) {
    if (touchItem2) return;
    if (touchItem1) {
        touchItem2.emplace(PlayerBady, PlayerHealth);
        touchItem2->OnPointerDown(pointer);
        // The second finger can start firing but does not cancel the first one's.
        if (!isShoot) isShoot = touchItem2->isShoot;
        return;
    }
    touchItem1.emplace(PlayerBady, PlayerHealth);
    touchItem1->OnPointerDown(pointer);
    isShoot = touchItem1->isShoot;
}

void TouchRotate::OnDrag(const engine::PointerEventData& pointer) {
    if (!touchItem1) return;
    if (!touchItem2 || FirstIsNearer(pointer.position))
        touchItem1->OnDrag(pointer);
    else
        touchItem2->OnDrag(pointer);
}

void TouchRotate::OnPointerUp(const engine::PointerEventData& pointer) {
    if (!touchItem1) return;
    if (!touchItem2) {
        touchItem1->OnPointerUp(pointer);
        touchItem1.reset();
        return;
    }
    if (FirstIsNearer(pointer.position)) {
        touchItem1->OnPointerUp(pointer);
        // The remaining finger moves into the first slot. This keeps touchItem1 filled whenever
        // touchItem2 is, which FirstIsNearer relies on when it dereferences both.
        touchItem1 = std::move(touchItem2);
    } else {
        touchItem2->OnPointerUp(pointer);
    }
    // A moved-from optional still counts as filled, so the slot has to be emptied on that path
    // too.
    touchItem2.reset();
}

void TouchRotate::Close() {
    isShoot = false;
    SetEnabled(false);
}

void TouchRotate::Rest() { SetEnabled(true); }

}  // namespace tf
