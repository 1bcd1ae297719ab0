/*
 * Runs one tank weapon, frame by frame. Update fires while Fire is set, lets the spin of
 * TorqueObject die away, and refills the magazine after a wait. Shoot checks the magazine and the
 * time since the last shot, spreads the aim at random, and passes the direction to ShootShell or
 * ShootBullet. A shell is a pooled body that gets a push, while a bullet does its damage by ray in
 * the same call.
 */
#include "world/WeaponLauncher.h"

#include "core/GameMgr.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "player/HealthController.h"
#include "player/Surface.h"
#include "world/PoolManager.h"
#include "world/TankBulletPool.h"
#include "world/TankComponent.h"

namespace tf {

namespace {

constexpr float kBulletRange = 1000;

}  // namespace

void WeaponLauncher::Update() {
    const float dt = engine::Time::deltaTime();
    // Firing comes before the reload check, so the shot that empties the magazine starts the
    // reload in the same frame.
    if (Fire) Shoot();
    if (engine::Object* spinning = TorqueObject.Get()) {
        spinning->transform().Rotate(torqueTemp * dt * 2.0f);
        // The spin loses a share dt of itself each frame: at 60 frames a second about 37 percent
        // is left after one second.
        torqueTemp = engine::Lerp(torqueTemp, engine::Vector3(0, 0, 0), dt);
    }
    const float now = engine::Time::time();
    if (Reloading && now >= reloadTimeTemp + ReloadTime) {
        Reloading = false;
        Ammo = AmmoMax;
    } else if (!Reloading && Ammo <= 0) {
        Reloading = true;
        reloadTimeTemp = now;
    }
}

void WeaponLauncher::Shoot() {
    // Refilling to one before the checks means that an infinite magazine is never empty here, even
    // during a reload.
    if (InfinityAmmo)
        Ammo = 1;
    else if (Ammo <= 0)
        return;
    const float now = engine::Time::time();
    // The stored time already has one FireRate added, so the interval counts twice: at 0.1, a shot
    // at 10.0 stores 10.1 and the next one passes after 10.2.
    if (now <= nextFireTime + FireRate) return;
    nextFireTime = now;
    torqueTemp = TorqueSpeedAxis;
    Ammo -= 1;
    const engine::Vector3 deviation(engine::Random::Range(-Spread, Spread), engine::Random::Range(-Spread, Spread),
                                    engine::Random::Range(-Spread, Spread));
    // A Spread of 1 moves each axis by at most 0.01, roughly half a degree off a forward of length
    // one.
    const engine::Vector3 direction = transform().forward() + deviation * 0.01f;
    const engine::Quaternion q = engine::LookRotation(direction);
    if (TankComponent* tank = tankComponent.Get())
        if (engine::AudioSource* source = tank->audioSourceFire.Get()) source->PlayOneShot(audioClip);
    if (weaponTyep == WeaponType::Shell)
        ShootShell(direction, q);
    else
        ShootBullet(direction);
    nextFireTime += FireRate;
}

void WeaponLauncher::ShootShell(const engine::Vector3& direction, const engine::Quaternion& q) {
    engine::Object* shell = PoolManager::Instance().GetObject(bulletName, transform().position(), q);
    // With no shell from the pool nothing flies, but the round and the firing interval are already
    // spent.
    if (!shell) return;
    shell->SetActive(true);
    if (auto* body = shell->GetComponent<engine::Rigidbody>()) body->AddForce(direction * ForceShoot);
}

Surface* WeaponLauncher::SurfaceOf(engine::Object& hit) {
    // Only objects that have a Surface are remembered, so one without is searched again at each
    // hit.
    if (lastSceneObject.Get() == &hit) return lastSurface.Get();
    Surface* surface = hit.GetComponent<Surface>();
    if (surface) {
        lastSceneObject = &hit;
        lastSurface = surface;
    }
    return surface;
}

void WeaponLauncher::ShootBullet(const engine::Vector3& dir) {
    const engine::Vector3 from = transform().position();
    const engine::Quaternion rotation = transform().rotation();
    TankBulletPool* tracers = TankBulletPool::Instance.Get();
    const auto hit = engine::PhysicsWorld::Of(world()).Raycast(from, dir, kBulletRange);
    if (!hit) {
        if (tracers) tracers->GetBullet(from, rotation, engine::Vector3(0, 0, 0), 1.0f, false);
        return;
    }
    // The vector passed on runs from the point hit back to the launcher.
    if (Surface* surface = SurfaceOf(hit->gameObject()))
        if (IDamage* receiver = surface->damage())
            receiver->ApplyDamage(Damage, from - hit->point, from, &transform(), false, false);
    if (const GameMgr* match = GameMgr::Instance.Get();
        match && match->playerCol && hit->collider == match->playerCol.Get())
        if (HealthController* health = match->healthController.Get())
            health->BulletDamage(Damage, from - match->playerCol->transform().position());
    // The fourth argument grows with the distance: a hit 50 away gives 0.5, one at the full range
    // gives 10.
    if (tracers) tracers->GetBullet(from, rotation, hit->point, hit->distance * 0.01f, true);
}

}  // namespace tf
