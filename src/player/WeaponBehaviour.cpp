/*
 * Runs one weapon from trigger to reload. Update checks the trigger and hands a permitted shot to
 * the path for its fire mode; those paths spend ammunition, cast rays or throw, and start effects
 * and recoil. Reloads, bursts, throws and weapon changes are coroutines that span many frames and
 * coordinate through reloading, the two next-time stamps and the ammunition counts. FixedUpdate
 * moves the spread, which the next ray uses. Init must run before use, since it sets the
 * statistics and finds the animations.
 */
#include "player/WeaponBehaviour.h"

#include "core/Player.h"
#include "core/Weapon.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "player/BulletMarkManager.h"
#include "player/CameraAnimations.h"
#include "player/Layers.h"
#include "player/MoveController.h"
#include "player/RifleScope.h"
#include "player/Surface.h"
#include "player/WeaponsAnimations.h"
#include "player/WeaponsManager.h"
#include "ui/GamePanel.h"
#include "ui/PlayControll.h"
#include "ui/TouchRotate.h"
#include "world/BulletPool.h"
#include "world/PoolManager.h"
#include "world/ShellPool.h"

#include <fmt/format.h>

namespace tf {
namespace {

// The sideways offset for a ray cast one unit forward, scaled by a tenth of the spread. A spread
// of 10 allows up to 0.01 each way, about 0.6 degrees.
constexpr float kDeflection = 0.01f;
constexpr float kRestFov = 60;
constexpr float kMuzzleFlashTime = 0.03f;
constexpr float kSmokeLifetime = 2;
constexpr float kReaimDelay = 0.3f;
// The weapon name and the pool name match in text but are used separately: one is compared with
// weaponName, the other is the pool to draw from.
constexpr const char* kGrenadeName = "Grenade";
constexpr const char* kGrenadePool = "Grenade";

float Now() { return engine::Time::time(); }

// Accepts null and skips objects already in the wanted state.
void SetActive(engine::Object* o, bool active) {
    if (o && o->activeSelf() != active) o->SetActive(active);
}

}  // namespace

void WeaponBehaviour::Init(const Weapon& wea) {
    equ = wea.Equ();
    if (weaponManager) cullingMask = weaponManager->cullingMask;
    magazineSize = wea.MagazineSize();
    fireRate = wea.FireRate();
    range = wea.Range();
    Damage = wea.Damage();
    baseSpread = wea.Accuracy();
    if (scope && rifleScope) rifleScope->SetRifleScopeFOV(rifleScopeFOV);
    weaponAnim = GetComponent<WeaponsAnimations>();
    currentAmmo = magazineSize;
    // The reserve counts rounds, not magazines: 30 rounds with 3 magazines gives 90.
    magsRemaining = magazineSize * numberOfMags;
}

bool WeaponBehaviour::FireHeld() const {
    const TouchRotate* input = fireButton.Get();
    return input && input->isShoot;
}

// Clears the shared trigger flag, so FireHeld stays false until the touch control sets it again.
void WeaponBehaviour::ReleaseFire() const {
    if (TouchRotate* input = fireButton.Get()) input->isShoot = false;
}

// The player's wish to aim, kept by the panel. It can stay true while the weapon's own aiming flag
// is briefly off, for instance during a sniper reload.
bool WeaponBehaviour::PanelAiming() const {
    const PlayControll* panel = touchPanel.Get();
    return panel && panel->aiming;
}

// Without a controller the body counts as idle, so firing is not blocked and spread settles as at
// rest.
MoveState WeaponBehaviour::BodyState() const { return controller ? controller->moveState : MoveState::Idle; }

void WeaponBehaviour::UpdateAmmoLabel() const {
    PlayControll* panel = touchPanel.Get();
    if (!panel || !panel->txtAmmo) return;
    // Short enough for the string's own buffer: no allocation per shot.
    char buffer[32];
    // Writes no more than the buffer holds and adds no terminator, so the returned end marks the
    // text's length.
    const auto end = fmt::format_to_n(buffer, sizeof buffer, "{}/{}", currentAmmo, magazineSize).out;
    panel->txtAmmo->text.assign(buffer, end);
}

void WeaponBehaviour::Update() {
    const float now = Now();
    // Closing a bullet-by-bullet reload clears reloading early, so the time stamp keeps the
    // animation flag up until the closing motion ends.
    if (weaponAnim) weaponAnim->isReloading = reloading || nextReloadTime > now;
    FireInput();
    if (aimDownSights) AimDownSights();
    // Read after FireInput, so a shot fired in this frame already counts; the clock is asked again
    // for the same reason.
    if (cameraAnimations) cameraAnimations->isFiring = firingTime > Now();
    if (PlayControll* panel = touchPanel.Get()) panel->UpdateAimPos(spread * kCrosshairScale);
}

void WeaponBehaviour::FixedUpdate() {
    if (weaponAnim) weaponAnim->MoveAnimations();
    SpreadUpdate();
}

void WeaponBehaviour::FireInput() {
    const float now = Now();
    // Zero ammunition passes this gate on purpose: pulling the trigger on an empty weapon is what
    // starts a reload or reports that nothing is left.
    if (!(nextFireTime < now && nextReloadTime < now && currentAmmo >= 0 && !reloading &&
          BodyState() != MoveState::Running && FireHeld()))
        return;
    if (currentAmmo == 0) {
        if (magsRemaining >= 1)
            Reload();
        else if (weaponManager)
            weaponManager->OutOfAmmo();
        return;
    }
    Fire();
}

void WeaponBehaviour::Fire() {
    switch (fireMode) {
        case FireMode::Burst:
            StartCoroutine(Burst());
            nextFireTime = Now() + fireRate;
            break;
        case FireMode::ShotgunSemi:
        case FireMode::ShotgunAuto: ShotgunShot(); break;
        case FireMode::Throw: GrenadeTrigger(); break;
        case FireMode::Auto:
        case FireMode::Semi: NormalShot(); break;
    }
}

// Runs once per round, so a shotgun's pellets share one flash, one animation and one kick.
void WeaponBehaviour::AfterRound() {
    StartCoroutine(FireEffects());
    if (weaponAnim) weaponAnim->PlayShotAnimation(aiming);
    Recoil();
}

void WeaponBehaviour::NormalShot() {
    nextFireTime = Now() + fireRate;
    firingTime = Now() + kFiringHold;
    // Spent before the ray and the sniper step, because SniperTail tests for the last round.
    currentAmmo -= 1;
    UpdateAmmoLabel();
    SingleShot();
    AfterRound();
    if (snipe) SniperTail();
}

// A sniper rifle leaves the scope after each shot. With rounds left, Aim switches it off and AimLW
// switches it back on after fireRate plus 0.3 seconds. After the last round with a reserve, the
// reload takes over and ReloadMagazines restores the aim at its end. The trigger flag is cleared
// in both cases, so each shot needs a new press.
void WeaponBehaviour::SniperTail() {
    if (currentAmmo == 0 && magsRemaining >= 1) {
        // Comes before Reload, since Aim acts as a toggle only while no reload is running.
        if (PanelAiming()) Aim();
        Reload();
        ReleaseFire();
        return;
    }
    ReleaseFire();
    if (PanelAiming()) {
        Aim();
        StartCoroutine(AimLW());
    }
}

void WeaponBehaviour::ShotgunShot() {
    nextFireTime = Now() + fireRate;
    firingTime = Now() + kFiringHold;
    currentAmmo -= 1;
    UpdateAmmoLabel();
    // One round pays for all pellets; each gets its own random direction and its own hit.
    for (int i = 0; i < pelletCount; ++i) SingleShot();
    AfterRound();
}

// Rounds are paid for one at a time, so a burst of 3 with 2 rounds left fires twice and ends.
engine::Routine WeaponBehaviour::Burst() {
    for (int i = 0; i < burstCount; ++i) {
        if (currentAmmo <= 0) co_return;
        SingleShot();
        firingTime = Now() + kFiringHold;
        currentAmmo -= 1;
        UpdateAmmoLabel();
        AfterRound();
        co_await engine::WaitSeconds(fireRate);
    }
}

// Casts from the camera, so hits follow the centre of the view, while the tracer starts at the
// weapon. A hit then goes through damage, bullet mark, push and tracer in turn; a miss only draws
// a tracer.
void WeaponBehaviour::SingleShot() {
    if (!mainCamera) return;
    const engine::Transform& cam = mainCamera->transform();
    // Two independent offsets spread the shots over a square rather than a circle.
    const float x = engine::Random::Range(-kDeflection, kDeflection) * spread * 0.1f;
    const float y = engine::Random::Range(-kDeflection, kDeflection) * spread * 0.1f;
    const engine::Vector3 direction = engine::Rotate(cam.rotation(), {x, y, 1});
    const engine::Vector3 origin = cam.position();
    const auto hit = engine::PhysicsWorld::Of(world()).Raycast(origin, direction, range, cullingMask);

    BulletPool* tracers = BulletPool::Instance.Get();
    const engine::Vector3 tracerStart = tracerTransform ? tracerTransform->position() : origin;
    // The tracer takes its parent's rotation if there is one, then its own, and the camera's when
    // no tracer point is set.
    const engine::Quaternion tracerRotation =
        tracerTransform
            ? (tracerTransform->parent() ? tracerTransform->parent()->rotation() : tracerTransform->rotation())
            : cam.rotation();
    if (!hit) {
        if (tracers) tracers->GetBullet(tracerStart, tracerRotation, engine::Vector3{0, 0, 0}, 1.0f, false);
        return;
    }

    engine::Collider* collider = hit->collider;
    engine::Object& target = collider->gameObject();
    const engine::Vector3 weaponPosition = transform().position();
    // Points from the hit back to the weapon, against the shot's direction.
    const engine::Vector3 attackDir = weaponPosition - hit->point;
    engine::Transform* attacker = controller ? &controller->transform() : nullptr;
    // Used for objects without a Surface component. A Surface with an empty list reports Default
    // instead.
    SurfaceType surfaceType = SurfaceType::Concrete;
    // Turned off as soon as a damage receiver is found; the mark manager gets it with the hit.
    bool attach = true;
    // Repeated hits on one collider reuse the Surface found before and skip the component lookup.
    // Both handles are checked, since either object may have been destroyed since.
    if (lastHitCollider.Get() == collider && lastHitSurface) {
        surfaceType = lastHitSurface->GetSurface();
        if (IDamage* receiver = lastHitSurface->damage()) {
            const int damage = engine::Random::Range(Damage - 5, Damage + 5);
            receiver->ApplyDamage(static_cast<float>(damage), attackDir, weaponPosition, attacker, true, false);
            attach = false;
        }
    } else if (Surface* surface = target.GetComponent<Surface>()) {
        lastHitCollider = collider;
        lastHitSurface = surface;
        surfaceType = surface->GetSurface();
        if (IDamage* receiver = surface->damage()) {
            receiver->ApplyDamage(static_cast<float>(Damage), attackDir, weaponPosition, attacker, true, false);
            attach = false;
        }
        if (target.layer() == Layers::EnemyHitBox)
            if (PlayControll* panel = touchPanel.Get()) panel->ShootEnemy();
    }
    if (BulletMarkManager* marks = BulletMarkManager::Instance.Get())
        marks->GetBulletMark(surfaceType, hit->point, engine::FromToRotation(engine::kUp, hit->normal),
                             &target.transform(), attach);
    if (auto* body = target.GetComponent<engine::Rigidbody>()) body->AddImpulse(direction * shotForce);
    if (tracers) tracers->GetBullet(tracerStart, tracerRotation, hit->point, hit->distance * 0.01f, true);
}

// The three effects run one after another: flash, smoke, casing. The casing's delay therefore
// starts only after the flash wait is over. Handles used after a wait are tested again, because
// the weapon's parts may be gone by then.
engine::Routine WeaponBehaviour::FireEffects() {
    if (muzzleFlash && muzzle) {
        // Each shot remembers its own number. If shot 7 finishes waiting when the counter is at 8,
        // it leaves the flash for shot 8 to turn off.
        const int flash = ++muzzleFlashes_;
        muzzle->SetActive(true);
        muzzle->transform().SetLocalRotation(
            engine::AngleAxis(static_cast<float>(engine::Random::Range(0, 360)), engine::kForward));
        // Drawn in at least one frame however slow the frames are, and left on for a newer
        // shot's flash that began meanwhile.
        co_await engine::NextFrame{};
        // The frame already waited is taken off: a 0.01 second frame leaves 0.02, and a 0.05
        // second frame leaves nothing to wait for.
        if (const float left = kMuzzleFlashTime - engine::Time::deltaTime(); left > 0)
            co_await engine::WaitSeconds(left);
        if (muzzle && flash == muzzleFlashes_) muzzle->SetActive(false);
    }
    if (smoke && muzzle) {
        auto& pools = PoolManager::Instance();
        const engine::Transform& at = muzzle->transform();
        if (engine::Object* puff = pools.GetObject(smokeTemplateName, at.position(), at.rotation())) {
            puff->SetActive(true);
            pools.HideObject(puff, kSmokeLifetime);
        }
    }
    if (shell && shellTransform) {
        co_await engine::WaitSeconds(delayToInstantiate);
        ShellPool* casings = ShellPool::Instance.Get();
        if (!casings || !shellTransform) co_return;
        if (engine::Rigidbody* casing = casings->GetShell(shellId, shellTransform->position())) {
            // Thrown out along the ejection port, whichever way the casing last came to rest.
            casing->transform().SetRotation(shellTransform->rotation());
            casing->SetIsKinematic(false);
            casing->SetVelocity(casing->transform().forward() * engine::Random::Range(minEjectForce, maxEjectForce));
        }
    }
}

void WeaponBehaviour::Recoil() {
    if (!recoil || !cameraAnimations) return;
    cameraAnimations->PlayRecoil(aiming, recoilIntensity, recoilAmountAiming, minSidewaysRecoil, maxSidewaysRecoil,
                                 recoilTimer / 10, weaponKickBack, weaponKick, limitUpwardsRecoil, maxUpwardsRecoil);
}

// Moves spread by one physics step. Firing or moving without aiming widens it at a steady rate: a
// rate of 20 with a 0.02 second step adds 0.4. Otherwise it eases towards a target by a fraction
// of the remaining gap: the aimed spread when aiming at rest, the crouched or standing base spread
// in the other cases.
void WeaponBehaviour::SpreadUpdate() {
    const float now = Now();
    const float step = engine::Time::deltaTime();
    // Clamped before the change, so growth that passes maxSpread by part of a step is cut back on
    // the next call.
    spread = engine::Clamp(spread, spreadAIM, maxSpread);
    const bool firing = firingTime > now;
    const bool active = BodyState() != MoveState::Idle || firing;
    const float rate = firing ? spreadPerShot : spreadWhenMove;
    const bool crouched = controller && controller->isCrouched();
    if (active && !aiming) {
        if (spread < maxSpread) spread += rate * step;
    } else if (active) {
        const float target = crouched ? baseSpreadCrouch : baseSpread;
        if (spread != target) spread = engine::Lerp(spread, target, rate * step);
    } else {
        const float target = aiming ? spreadAIM : (crouched ? baseSpreadCrouch : baseSpread);
        if (spread != target) spread = engine::Lerp(spread, target, spreadWhenMove * step);
    }
}

void WeaponBehaviour::Reload() {
    // Prevents a second reload from running beside the first, and ignores weapons that are hidden.
    if (reloading || !gameObject().activeInHierarchy()) return;
    StartCoroutine(reloadStyle == ReloadStyle::Magazines ? ReloadMagazines() : ReloadBulletByBullet());
}

engine::Routine WeaponBehaviour::ReloadMagazines() {
    // Raised before the first wait, so FireInput is blocked from the moment the reload begins.
    reloading = true;
    co_await engine::NextFrame{};
    // An empty weapon may have its own animation, so the same flag picks both the clip and the
    // length to wait.
    const bool isEmpty = currentAmmo == 0;
    float length = 0;
    if (weaponAnim) {
        weaponAnim->PlayReloadAnimation(isEmpty);
        length = weaponAnim->GetReloadTime(isEmpty);
    }
    co_await engine::WaitSeconds(length);
    if (infiniteAmmo) {
        currentAmmo = magazineSize;
    } else {
        // Loaded rounds go back into the reserve before refilling. With 12 loaded, 90 spare and a
        // magazine of 30, the total of 102 leaves 72 spare; with 5 and 10, all 15 are loaded and
        // none remain.
        const int total = magsRemaining + currentAmmo;
        if (total > magazineSize) {
            magsRemaining = total - magazineSize;
            currentAmmo = magazineSize;
        } else {
            currentAmmo = total;
            magsRemaining = 0;
        }
        if (weaponName == kGrenadeName) {
            PlayControll* panel = touchPanel.Get();
            const WeaponsManager* manager = weaponManager.Get();
            if (panel && panel->txtGrenade && manager && manager->Grenade)
                panel->txtGrenade->text = std::to_string(manager->Grenade->magsRemaining);
        }
    }
    UpdateAmmoLabel();
    // Cleared before Aim, which would otherwise force aiming off instead of returning to the
    // scope.
    reloading = false;
    if (snipe && PanelAiming()) Aim();
}

// Inserts single rounds until the magazine is full, the reserve is empty or reloading is cleared
// from outside. With 6 of 8 loaded and 5 spare, two passes leave 8 loaded and 3 spare.
engine::Routine WeaponBehaviour::ReloadBulletByBullet() {
    reloading = true;
    float startLength = 0;
    if (weaponAnim) {
        weaponAnim->PlayStartReload();
        startLength = weaponAnim->GetStartReloadTime();
    }
    co_await engine::WaitSeconds(startLength);
    for (;;) {
        if (currentAmmo >= magazineSize || magsRemaining <= 0 || !reloading) {
            // When Deselect has cleared the flag, the loop ends without the closing animation.
            if (reloading) StartCoroutine(StopReloadBulletByBullet());
            co_return;
        }
        float insertLength = 0;
        if (weaponAnim) {
            weaponAnim->PlayInsert();
            insertLength = weaponAnim->GetInsertTime();
        }
        co_await engine::WaitSeconds(insertLength / 2);
        // The round is credited halfway through the insert motion, and only if the reload was not
        // cancelled during the first half.
        if (reloading) {
            currentAmmo += 1;
            if (!infiniteAmmo) magsRemaining -= 1;
            UpdateAmmoLabel();
        }
        co_await engine::WaitSeconds(insertLength / 2);
    }
}

engine::Routine WeaponBehaviour::StopReloadBulletByBullet() {
    const float length = weaponAnim ? weaponAnim->GetStopReloadTime() : 0.0f;
    // Set before reloading is cleared, so that firing stays blocked until the closing animation
    // has played.
    nextReloadTime = Now() + length;
    reloading = false;
    if (weaponAnim) weaponAnim->PlayStopReload();
    co_await engine::WaitSeconds(length);
}

// Toggles aiming when the weapon may aim; during a reload, for throwables and for weapons without
// sights it always ends unaimed. The controller hears the result in either case, as it slows the
// body and stops running.
void WeaponBehaviour::Aim() {
    if (!reloading && aimDownSights && fireMode != FireMode::Throw)
        aiming = !aiming;
    else
        aiming = false;
    if (controller) controller->isAiming(aiming);
    if (PlayControll* panel = touchPanel.Get(); panel && panel->Aimpoint)
        SetActive(&panel->Aimpoint->gameObject(), !aiming);
    if (snipe) SetSniperLayout(aiming);
}

// Scoped view hides the medikit and grenade buttons and the weapon camera, and shows the scope
// picture and zoom slider; the other value reverses all of it.
void WeaponBehaviour::SetSniperLayout(bool scoped) const {
    if (GamePanel* hud = gamePanel.Get(); hud && hud->btnMedikit) SetActive(&hud->btnMedikit->gameObject(), !scoped);
    PlayControll* panel = touchPanel.Get();
    if (!panel) return;
    if (panel->btnGrenade) SetActive(&panel->btnGrenade->gameObject(), !scoped);
    SetActive(panel->Snipe.Get(), scoped);
    if (panel->CameraSlider) SetActive(&panel->CameraSlider->gameObject(), scoped);
    if (panel->weaponCamera) panel->weaponCamera->SetEnabled(!scoped);
}

void WeaponBehaviour::AimDownSights() {
    // The share of the remaining distance covered this frame: 0.02 seconds at speed 10 closes a
    // fifth of it, so movements start fast and settle gently.
    const float f = engine::Time::deltaTime() * aimSpeed;
    if (!aiming) {
        if (scope && rifleScope) rifleScope->SetScopeCamera(false);
        if (zoom && mainCamera) mainCamera->fieldOfView = engine::Lerp(mainCamera->fieldOfView, kRestFov, f);
        return;
    }
    if (scope && rifleScope) {
        rifleScope->SetScopeCamera(true);
        // The view through the scope is the one the zoom slider sets.
        if (rifleScope->scopeCamera)
            rifleScope->SetRifleScopeFOV(engine::Lerp(rifleScope->scopeCamera->fieldOfView, zoomFov, f));
    }
    transform().SetLocalRotation(engine::Slerp(transform().localRotation(), engine::Euler(aimRotation), f));
    transform().SetLocalPosition(engine::Lerp(transform().localPosition(), aimPosition, f));
    if (zoom && mainCamera) mainCamera->fieldOfView = engine::Lerp(mainCamera->fieldOfView, zoomFov, f);
}

engine::Routine WeaponBehaviour::AimLW() {
    co_await engine::WaitSeconds(fireRate + kReaimDelay);
    Aim();
}

// The loaded grenade is spent at once, but the profile's count drops only when the throw is under
// way.
void WeaponBehaviour::GrenadeTrigger() {
    nextFireTime = Now() + fireRate;
    firingTime = Now() + kFiringHold;
    currentAmmo -= 1;
    StartCoroutine(ThrowGrenade());
    Recoil();
}

engine::Routine WeaponBehaviour::ThrowGrenade() {
    throwing_ = true;
    // Taken before the pull animation, so the throw goes where the player looked when triggering
    // it; the grenade's facing is read later, at release.
    const engine::Vector3 direction = mainCamera ? mainCamera->transform().forward() : transform().forward();
    const float pullLength = weaponAnim ? weaponAnim->GetPullTime() : 0.0f;
    if (weaponAnim) weaponAnim->PullGrenadeAnimation();
    co_await engine::WaitSeconds(pullLength);
    const float throwLength = weaponAnim ? weaponAnim->GetThrowTime() : 0.0f;
    if (weaponAnim) weaponAnim->ThrowGrenadeAnimation();
    // The grenade leaves the hand halfway through the throw animation, and the other half plays
    // out afterwards.
    co_await engine::WaitSeconds(throwLength / 2);
    if (PlayerProxy* profile = PlayerProxy::Instance; profile && profile->Grenade() > 0)
        profile->Grenade(profile->Grenade() - 1);
    const engine::Vector3 from = throwGrenadePoint ? throwGrenadePoint->position() : transform().position();
    const engine::Quaternion facing = mainCamera ? mainCamera->transform().rotation() : transform().rotation();
    if (engine::Object* grenade = PoolManager::Instance().GetObject(kGrenadePool, from, facing)) {
        grenade->SetActive(true);
        if (auto* body = grenade->GetComponent<engine::Rigidbody>()) {
            // A reused grenade leaves the hand at rest before the throw.
            body->SetVelocity({0, 0, 0});
            body->AddImpulse(direction * kGrenadeThrowImpulse);
        }
    }
    co_await engine::WaitSeconds(throwLength / 2);
    throwing_ = false;
    // With the hand empty, the next grenade comes from the reserve; without a reserve the manager
    // switches back to a gun.
    if (currentAmmo != 0) co_return;
    if (magsRemaining > 0)
        Reload();
    else if (weaponManager)
        weaponManager->GrenadeSwitchGun();
}

// Clears the states that would outlast the weapon change. Dropping reloading also ends a
// bullet-by-bullet reload at its next check, and the component stays disabled until SelectWeapon
// enables it.
void WeaponBehaviour::Deselect() {
    aiming = false;
    throwing_ = false;
    if (controller) controller->isAiming(false);
    if (cameraAnimations) cameraAnimations->isFiring = false;
    reloading = false;
    SetEnabled(false);
}

float WeaponBehaviour::GetHideTime() const { return weaponAnim ? weaponAnim->GetHideTime() : 0.0f; }
float WeaponBehaviour::GetDrawTime() const { return weaponAnim ? weaponAnim->GetDrawTime() : 0.0f; }

// Keeps a handle to the weapon itself, because it may be destroyed during the wait. The handle
// lives in the coroutine, so it can be tested before any member is touched.
engine::Routine WeaponBehaviour::DeselectWeapon() {
    engine::Handle<WeaponBehaviour> self(this);
    if (weaponAnim) {
        weaponAnim->StopReload();
        weaponAnim->PlayHideAnimation();
    }
    co_await engine::WaitSeconds(GetHideTime());
    if (!self) co_return;
    gameObject().SetActive(false);
    if (weaponManager) weaponManager->ready = false;
}

// Draws the weapon, and enables it only after the draw animation, in step with the manager's ready
// flag. The object must be active before the animation starts.
engine::Routine WeaponBehaviour::SelectWeapon() {
    engine::Handle<WeaponBehaviour> self(this);
    co_await engine::EndOfFrame{};
    if (!self) co_return;
    gameObject().SetActive(true);
    if (weaponAnim) weaponAnim->PlayDrawAnimation();
    co_await engine::WaitSeconds(GetDrawTime());
    if (!self) co_return;
    if (weaponManager) weaponManager->ready = true;
    SetEnabled(true);
    if (PlayControll* panel = touchPanel.Get(); panel && panel->Aimpoint)
        SetActive(&panel->Aimpoint->gameObject(), true);
    // Resets the screen to the unscoped layout, whichever weapon was held before.
    SetSniperLayout(false);
    UpdateAmmoLabel();
}

}  // namespace tf
