#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"

namespace engine {
class Button;
class Camera;
class Slider;
class Text;
}  // namespace engine

namespace tf {

// The control layer of the battle screen: the six action buttons, the ammunition and grenade
// counters, the crosshair whose arms spread with the weapon's inaccuracy, the red hit marker,
// and the sniper zoom slider and scope overlay.
class PlayControll final : public engine::Component {
public:
    static constexpr float kHitMarkerTime = 0.25f;
    // The sniper zoom slider runs from the widest to the narrowest view.
    static constexpr float kWideFov = 60;
    static constexpr float kNarrowFov = 5;

    static inline engine::Handle<PlayControll> Instance;

    engine::Handle<engine::Button> btnAim, btnWeapon, btnCrouch, btnJump, btnReload, btnGrenade;
    engine::Handle<engine::Text> txtGrenade;
    engine::Handle<engine::Text> txtAmmo;
    engine::Handle<engine::Slider> CameraSlider;
    float cameraf = 1;
    engine::Handle<engine::Camera> weaponCamera;
    engine::Handle<engine::Object> Snipe;
    engine::Handle<engine::Transform> Aimpoint;
    engine::Handle<engine::Transform> AimpointRed;
    engine::Handle<engine::Transform> AimpointR, AimpointL, AimpointU, AimpointD;
    engine::Vector3 aimR{0, 0, 0}, aimL{0, 0, 0}, aimU{0, 0, 0}, aimD{0, 0, 0};
    bool aiming = false;
    float timer = kHitMarkerTime;

    static constexpr auto fields = engine::authored(
        engine::field("CameraSlider", &PlayControll::CameraSlider),
        engine::field("weaponCamera", &PlayControll::weaponCamera), engine::field("Snipe", &PlayControll::Snipe),
        engine::field("Aimpoint", &PlayControll::Aimpoint), engine::field("AimpointRed", &PlayControll::AimpointRed),
        engine::field("AimpointR", &PlayControll::AimpointR), engine::field("AimpointL", &PlayControll::AimpointL),
        engine::field("AimpointU", &PlayControll::AimpointU), engine::field("AimpointD", &PlayControll::AimpointD));

    // Finds the buttons and counters by name, registers the handlers, hides the sniper view.
    void Awake() override;
    // Keeps the slider's zoom and the crosshair arms' rest places.
    void Start() override;

    void Aim();
    void SwitchWeapon();
    void Jump();
    void Crouch();
    void CurrentWeaponReload();
    void GunSwitchGrenade();

    void UpdateAimPos(float spread);
    void ShootEnemy();
    void CameraFovChanage(float f);

private:
    engine::Routine HitMarker();
};

}  // namespace tf
