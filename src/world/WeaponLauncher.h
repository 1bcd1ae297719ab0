#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"
#include "engine/render/NamedEnum.h"

#include <string>

namespace tf {

class Surface;
class TankComponent;

// What a tank's launcher fires: pooled shells pushed out of the barrel, or machine-gun rounds
// that hit by ray at once.
enum class WeaponType { Shell = 0, Bullet = 1 };

inline constexpr std::array<std::pair<WeaponType, std::string_view>, 2> kWeaponTypeNames{
    {{WeaponType::Shell, "Shell"}, {WeaponType::Bullet, "Bullet"}}};

// One weapon of a tank, fired from its own position along its forward. It keeps its rate of
// fire, its magazine and its reload on game time.
class WeaponLauncher final : public engine::Component {
public:
    engine::Handle<TankComponent> tankComponent;
    WeaponType weaponTyep = WeaponType::Shell;
    std::shared_ptr<engine::AudioClip> audioClip;
    engine::Vector3 TorqueSpeedAxis{0, 0, 0};
    engine::Handle<engine::Object> TorqueObject;
    std::string bulletName;
    float FireRate = 0.1f;
    float Spread = 1;
    float ForceShoot = 8000;
    int Ammo = 10;
    int AmmoMax = 10;
    bool InfinityAmmo = false;
    float ReloadTime = 1;
    float Damage = 0;
    float nextFireTime = 0;
    float reloadTimeTemp = 0;
    engine::Vector3 torqueTemp{0, 0, 0};
    bool Reloading = false;
    bool Fire = false;
    engine::Handle<engine::Object> lastSceneObject;
    engine::Handle<Surface> lastSurface;

    static constexpr auto fields = engine::authored(
        engine::field("tankComponent", &WeaponLauncher::tankComponent),
        engine::field("weaponTyep", &WeaponLauncher::weaponTyep),
        engine::field("audioClip", &WeaponLauncher::audioClip),
        engine::field("TorqueSpeedAxis", &WeaponLauncher::TorqueSpeedAxis),
        engine::field("TorqueObject", &WeaponLauncher::TorqueObject),
        engine::field("bulletName", &WeaponLauncher::bulletName), engine::field("FireRate", &WeaponLauncher::FireRate),
        engine::field("Spread", &WeaponLauncher::Spread), engine::field("ForceShoot", &WeaponLauncher::ForceShoot),
        engine::field("Ammo", &WeaponLauncher::Ammo), engine::field("AmmoMax", &WeaponLauncher::AmmoMax),
        engine::field("InfinityAmmo", &WeaponLauncher::InfinityAmmo),
        engine::field("ReloadTime", &WeaponLauncher::ReloadTime), engine::field("Damage", &WeaponLauncher::Damage));

    void Update() override;

    // Fires once when a round is loaded and the last shot is long enough ago.
    void Shoot();
    // A pooled shell at the launcher, turned to q and pushed along direction.
    void ShootShell(const engine::Vector3& direction, const engine::Quaternion& q);
    // A machine-gun round along dir: damage by ray to what it hits, and a tracer.
    void ShootBullet(const engine::Vector3& dir);

private:
    // The surface of a hit object, looked up once for the last object hit.
    Surface* SurfaceOf(engine::Object& hit);
};

}  // namespace tf

namespace engine {
template <>
struct FieldCodec<tf::WeaponType> : NamedEnumCodec<tf::WeaponType, tf::kWeaponTypeNames> {};
}  // namespace engine
