/*
 * Connects the on-screen battle controls to the player's weapons and movement. Awake finds the
 * widgets and binds the buttons, and Start records the rest places that UpdateAimPos later
 * offsets. Button handlers look up the current manager, body or gun at each press and do nothing
 * when it is missing. Aim and CameraFovChanage convert between a gun's field of view and the
 * slider's 0 to 1 range, in opposite directions.
 */
#include "ui/PlayControll.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "player/MoveController.h"
#include "player/WeaponBehaviour.h"
#include "player/WeaponsManager.h"

#include <cmath>

namespace tf {
namespace {

// Looks up a child by name and returns its widget, or logs an error and returns an empty handle,
// so callers must test the result before use.
template <typename T>
engine::Handle<T> Named(engine::Transform& parent, std::string_view name) {
    engine::Transform* t = parent.Find(name);
    if (!t) {
        engine::Log::Errorf("the control layer has no \"{}\"", name);
        return {};
    }
    T* c = t->gameObject().GetComponent<T>();
    if (!c) engine::Log::Errorf("the control layer's \"{}\" is not the widget it should be", name);
    return c;
}

WeaponBehaviour* CurrentGun() {
    WeaponsManager* manager = WeaponsManager::Instance.Get();
    return manager ? manager->CurrentWeapon() : nullptr;
}

}  // namespace

void PlayControll::Awake() {
    Instance = this;
    btnJump = Named<engine::Button>(transform(), "btnJump");
    btnWeapon = Named<engine::Button>(transform(), "btnWeapon");
    btnCrouch = Named<engine::Button>(transform(), "btnCrouch");
    btnAim = Named<engine::Button>(transform(), "btnAim");
    btnReload = Named<engine::Button>(transform(), "btnReload");
    btnGrenade = Named<engine::Button>(transform(), "btnGrenade");
    // The counters are children of their buttons, so they can be searched for only once the button
    // is found.
    if (btnReload) txtAmmo = Named<engine::Text>(btnReload->transform(), "txtAmmo");
    if (btnGrenade) txtGrenade = Named<engine::Text>(btnGrenade->transform(), "txtGrenade");

    // Listeners hold a handle instead of a bare this, so a click after the layer is destroyed does
    // nothing.
    engine::Handle<PlayControll> self(this);
    auto bind = [&](const engine::Handle<engine::Button>& button, void (PlayControll::*handler)()) {
        if (button)
            button->onClick.AddListener([self, handler] {
                if (self) (self.Get()->*handler)();
            });
    };
    bind(btnAim, &PlayControll::Aim);
    bind(btnWeapon, &PlayControll::SwitchWeapon);
    bind(btnJump, &PlayControll::Jump);
    bind(btnCrouch, &PlayControll::Crouch);
    bind(btnReload, &PlayControll::CurrentWeaponReload);
    bind(btnGrenade, &PlayControll::GunSwitchGrenade);

    if (Snipe) Snipe->SetActive(false);
    if (CameraSlider) {
        CameraSlider->gameObject().SetActive(false);
        // Clears the listeners registered so far, leaving the zoom handler as the one that answers
        // the slider.
        CameraSlider->onValueChanged.RemoveAllListeners();
        CameraSlider->onValueChanged.AddListener([self](float f) {
            if (self) self->CameraFovChanage(f);
        });
    }
}

void PlayControll::Start() {
    // Zero is replaced by 0.1, here and in CameraFovChanage, so cameraf is not left at zero by the
    // slider.
    if (CameraSlider) cameraf = CameraSlider->value() == 0 ? 0.1f : CameraSlider->value();
    if (AimpointR) aimR = AimpointR->localPosition();
    if (AimpointL) aimL = AimpointL->localPosition();
    if (AimpointU) aimU = AimpointU->localPosition();
    if (AimpointD) aimD = AimpointD->localPosition();
}

void PlayControll::Aim() {
    aiming = !aiming;
    WeaponsManager* manager = WeaponsManager::Instance.Get();
    if (!manager || manager->GrenadeInHand()) return;
    WeaponBehaviour* weapon = manager->CurrentWeapon();
    if (!weapon) return;
    weapon->Aim();
    // Puts the slider where the rifle's zoom already is: a zoomFov of 60 gives 0, 32.5 gives 0.5
    // and 5 gives 1. Views outside that range are clamped to the ends.
    if (weapon->snipe && CameraSlider)
        CameraSlider->SetValue(engine::Clamp01((kWideFov - weapon->zoomFov) / (kWideFov - kNarrowFov)));
}

void PlayControll::SwitchWeapon() {
    if (WeaponsManager* manager = WeaponsManager::Instance.Get()) manager->Switch();
}

void PlayControll::Jump() {
    if (MoveController* body = MoveController::Instance.Get()) body->Jump();
}

void PlayControll::Crouch() {
    if (MoveController* body = MoveController::Instance.Get()) body->Crouch();
}

void PlayControll::CurrentWeaponReload() {
    if (WeaponBehaviour* weapon = CurrentGun()) weapon->Reload();
}

void PlayControll::GunSwitchGrenade() {
    if (WeaponsManager* manager = WeaponsManager::Instance.Get()) manager->GunSwitchGrenade();
}

// Each arm is placed from its rest position, not from where it stands, so repeated calls do not
// add up. A spread of 10 puts the right arm 10 units right of aimR, and a spread of 0 brings it
// back.
void PlayControll::UpdateAimPos(float spread) {
    // Canvas units run y down, so the upper arm moves up by lowering its y.
    if (AimpointR) AimpointR->SetLocalPosition(aimR + engine::Vector3(1, 0, 0) * spread);
    if (AimpointL) AimpointL->SetLocalPosition(aimL - engine::Vector3(1, 0, 0) * spread);
    if (AimpointU) AimpointU->SetLocalPosition(aimU - engine::Vector3(0, 1, 0) * spread);
    if (AimpointD) AimpointD->SetLocalPosition(aimD + engine::Vector3(0, 1, 0) * spread);
}

void PlayControll::ShootEnemy() {
    // Every hit restarts the countdown. If the marker is already lit, its running coroutine sees
    // the new time and stays on longer, so no second one is started.
    timer = kHitMarkerTime;
    if (AimpointRed && !AimpointRed->gameObject().activeSelf() && gameObject().activeInHierarchy())
        StartCoroutine(HitMarker());
}

// Counts timer down by the frame time, so the marker goes out on the first frame at or after
// kHitMarkerTime since the last hit.
engine::Routine PlayControll::HitMarker() {
    AimpointRed->gameObject().SetActive(true);
    while (timer > 0) {
        co_await engine::NextFrame{};
        timer -= engine::Time::deltaTime();
    }
    // Tested again because the marker may have been destroyed while the coroutine waited.
    if (AimpointRed) AimpointRed->gameObject().SetActive(false);
}

void PlayControll::CameraFovChanage(float f) {
    const float value = CameraSlider ? CameraSlider->value() : f;
    cameraf = value == 0 ? 0.1f : value;
    // Maps the slider back to a view in whole degrees, dropping the fraction: at 0.5 the formula
    // gives 32.5 and the gun gets 32.
    if (WeaponBehaviour* weapon = CurrentGun())
        weapon->zoomFov = std::trunc(kWideFov + (kNarrowFov - kWideFov) * engine::Clamp01(f));
}

}  // namespace tf
