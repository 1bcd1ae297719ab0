#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"
#include "player/FireMode.h"
#include "player/MoveState.h"

#include <cstdint>
#include <string>

namespace engine {
class Camera;
class Collider;
}  // namespace engine

namespace tf {

class CameraAnimations;
class GamePanel;
class MoveController;
class PlayControll;
class RifleScope;
class Surface;
class TouchRotate;
class Weapon;
class WeaponsAnimations;
class WeaponsManager;

// One firearm (or the grenade) under the player's weapon holder. While it is the selected
// weapon its component is enabled and reads the fire input every frame: hitscan shots with
// spread, recoil, tracers, marks and damage; reloading in either style; aiming down the
// sights and the sniper scope; grenade throws.
class WeaponBehaviour final : public engine::Component {
public:
    // Seconds the weapon counts as firing after a shot, and the crosshair's spread scale.
    static constexpr float kFiringHold = 0.1f;
    static constexpr float kCrosshairScale = 4;
    static constexpr float kGrenadeThrowImpulse = 15;

    std::string weaponName;
    bool snipe = false;
    FireMode fireMode = FireMode::Auto;
    ReloadStyle reloadStyle = ReloadStyle::Magazines;
    std::uint32_t cullingMask = 1;
    engine::Handle<engine::Transform> throwGrenadePoint;
    float fireRate = 0.5f;
    float shotForce = 50;
    float range = 100;
    int pelletCount = 6;
    int burstCount = 3;
    bool infiniteAmmo = false;
    int magazineSize = 30;
    int numberOfMags = 0;
    int magsRemaining = 0;
    int currentAmmo = 0;
    int Damage = 35;
    float baseSpread = 4;
    float maxSpread = 6;
    float baseSpreadCrouch = 3;
    bool aimDownSights = true;
    engine::Vector3 aimPosition{0, 0, 0};
    engine::Vector3 aimRotation{0, 0, 0};
    bool zoom = true;
    float zoomFov = 50;
    float aimSpeed = 10;
    bool scope = false;
    engine::Handle<RifleScope> rifleScope;
    float rifleScopeFOV = 3;
    float spreadAIM = 0.4f;
    float spreadWhenMove = 2;
    float spreadPerShot = 2;
    float spread = 1;
    float nextFireTime = 0;
    float nextReloadTime = 0;
    float firingTime = 0;
    bool reloading = false;
    bool aiming = false;
    bool recoil = true;
    float recoilIntensity = 0.5f;
    float recoilAmountAiming = 0.5f;
    bool limitUpwardsRecoil = false;
    float maxUpwardsRecoil = 3;
    float minSidewaysRecoil = -0.5f;
    float maxSidewaysRecoil = 0.5f;
    bool weaponKickBack = false;
    float weaponKick = 0.5f;
    float recoilTimer = 0.1f;
    engine::Handle<CameraAnimations> cameraAnimations;
    engine::Handle<MoveController> controller;
    engine::Handle<engine::Camera> mainCamera;
    engine::Handle<WeaponsManager> weaponManager;
    // The battle screen it reads and writes: the fire button, the touch panel (aim toggle,
    // ammunition and grenade labels, crosshair, sniper layout) and the HUD's medikit button.
    engine::Handle<TouchRotate> fireButton;
    engine::Handle<PlayControll> touchPanel;
    engine::Handle<GamePanel> gamePanel;
    bool muzzleFlash = false;
    engine::Handle<engine::Object> muzzle;
    bool smoke = false;
    std::string smokeTemplateName;
    engine::Handle<engine::Transform> tracerTransform;
    bool shell = false;
    int shellId = 0;
    engine::Handle<engine::Transform> shellTransform;
    float delayToInstantiate = 0;
    float minEjectForce = 2;
    float maxEjectForce = 5;
    bool equ = false;
    engine::Handle<WeaponsAnimations> weaponAnim;
    engine::Handle<engine::Collider> lastHitCollider;
    engine::Handle<Surface> lastHitSurface;

    static constexpr auto fields = engine::authored(
        engine::field("weaponName", &WeaponBehaviour::weaponName), engine::field("snipe", &WeaponBehaviour::snipe),
        engine::field("fireMode", &WeaponBehaviour::fireMode),
        engine::field("reloadStyle", &WeaponBehaviour::reloadStyle),
        engine::field("cullingMask", &WeaponBehaviour::cullingMask),
        engine::field("throwGrenadePoint", &WeaponBehaviour::throwGrenadePoint),
        engine::field("fireRate", &WeaponBehaviour::fireRate), engine::field("shotForce", &WeaponBehaviour::shotForce),
        engine::field("range", &WeaponBehaviour::range), engine::field("pelletCount", &WeaponBehaviour::pelletCount),
        engine::field("burstCount", &WeaponBehaviour::burstCount),
        engine::field("infiniteAmmo", &WeaponBehaviour::infiniteAmmo),
        engine::field("magazineSize", &WeaponBehaviour::magazineSize),
        engine::field("numberOfMags", &WeaponBehaviour::numberOfMags),
        engine::field("Damage", &WeaponBehaviour::Damage), engine::field("baseSpread", &WeaponBehaviour::baseSpread),
        engine::field("maxSpread", &WeaponBehaviour::maxSpread),
        engine::field("baseSpreadCrouch", &WeaponBehaviour::baseSpreadCrouch),
        engine::field("aimDownSights", &WeaponBehaviour::aimDownSights),
        engine::field("aimPosition", &WeaponBehaviour::aimPosition),
        engine::field("aimRotation", &WeaponBehaviour::aimRotation), engine::field("zoom", &WeaponBehaviour::zoom),
        engine::field("zoomFov", &WeaponBehaviour::zoomFov), engine::field("aimSpeed", &WeaponBehaviour::aimSpeed),
        engine::field("scope", &WeaponBehaviour::scope), engine::field("rifleScope", &WeaponBehaviour::rifleScope),
        engine::field("rifleScopeFOV", &WeaponBehaviour::rifleScopeFOV),
        engine::field("spreadAIM", &WeaponBehaviour::spreadAIM),
        engine::field("spreadWhenMove", &WeaponBehaviour::spreadWhenMove),
        engine::field("spreadPerShot", &WeaponBehaviour::spreadPerShot),
        engine::field("spread", &WeaponBehaviour::spread), engine::field("recoil", &WeaponBehaviour::recoil),
        engine::field("recoilIntensity", &WeaponBehaviour::recoilIntensity),
        engine::field("recoilAmountAiming", &WeaponBehaviour::recoilAmountAiming),
        engine::field("limitUpwardsRecoil", &WeaponBehaviour::limitUpwardsRecoil),
        engine::field("maxUpwardsRecoil", &WeaponBehaviour::maxUpwardsRecoil),
        engine::field("minSidewaysRecoil", &WeaponBehaviour::minSidewaysRecoil),
        engine::field("maxSidewaysRecoil", &WeaponBehaviour::maxSidewaysRecoil),
        engine::field("weaponKickBack", &WeaponBehaviour::weaponKickBack),
        engine::field("weaponKick", &WeaponBehaviour::weaponKick),
        engine::field("recoilTimer", &WeaponBehaviour::recoilTimer),
        engine::field("cameraAnimations", &WeaponBehaviour::cameraAnimations),
        engine::field("controller", &WeaponBehaviour::controller),
        engine::field("mainCamera", &WeaponBehaviour::mainCamera),
        engine::field("weaponManager", &WeaponBehaviour::weaponManager),
        engine::field("fireButton", &WeaponBehaviour::fireButton),
        engine::field("touchPanel", &WeaponBehaviour::touchPanel),
        engine::field("gamePanel", &WeaponBehaviour::gamePanel),
        engine::field("muzzleFlash", &WeaponBehaviour::muzzleFlash), engine::field("muzzle", &WeaponBehaviour::muzzle),
        engine::field("smoke", &WeaponBehaviour::smoke),
        engine::field("smokeTemplateName", &WeaponBehaviour::smokeTemplateName),
        engine::field("tracerTransform", &WeaponBehaviour::tracerTransform),
        engine::field("shell", &WeaponBehaviour::shell), engine::field("shellId", &WeaponBehaviour::shellId),
        engine::field("shellTransform", &WeaponBehaviour::shellTransform),
        engine::field("delayToInstantiate", &WeaponBehaviour::delayToInstantiate),
        engine::field("minEjectForce", &WeaponBehaviour::minEjectForce),
        engine::field("maxEjectForce", &WeaponBehaviour::maxEjectForce));

    // From the catalogue record at spawn: ammunition, fire rate, range, damage and base spread.
    void Init(const Weapon& wea);
    bool OutOfAmmo() const { return currentAmmo == 0 && magsRemaining == 0; }
    // From the pull of a grenade until it has left the hand and the next is called for.
    bool Throwing() const { return throwing_; }

    void Update() override;
    void FixedUpdate() override;

    void Reload();
    void Aim();
    // The aim pose, zoom and scope eased each frame toward aiming or not.
    void AimDownSights();

    // Stops the weapon at once for a switch: no aiming, firing or reloading, component off.
    void Deselect();
    // The put-away and draw halves of a switch, run on the weapons manager.
    engine::Routine DeselectWeapon();
    engine::Routine SelectWeapon();
    float GetHideTime() const;
    float GetDrawTime() const;

    // Writes "current/size" into the touch panel's ammunition label.
    void UpdateAmmoLabel() const;

private:
    bool throwing_ = false;

    void FireInput();
    void Fire();
    void NormalShot();
    void ShotgunShot();
    void GrenadeTrigger();
    // One ray; the hit cache decides the damage and the hit marker.
    void SingleShot();
    void AfterRound();
    void Recoil();
    void SpreadUpdate();
    void SniperTail();
    void SetSniperLayout(bool scoped) const;

    engine::Routine Burst();
    engine::Routine FireEffects();
    engine::Routine ReloadMagazines();
    engine::Routine ReloadBulletByBullet();
    engine::Routine StopReloadBulletByBullet();
    engine::Routine AimLW();
    engine::Routine ThrowGrenade();
    bool FireHeld() const;
    void ReleaseFire() const;

    // Counts the muzzle flashes, so that only the latest one puts the flash out.
    int muzzleFlashes_ = 0;
    bool PanelAiming() const;
    MoveState BodyState() const;
};

}  // namespace tf
