/*
 * Enters the world's component types in the engine's global registry, each under a text name. One
 * function does it all in a single pass and keeps no state of its own, so what it leaves behind
 * lives in the registry.
 */
#include "world/WorldComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "world/AiCar.h"
#include "world/AiCarControl.h"
#include "world/AiCarPath.h"
#include "world/AudioSourceManager.h"
#include "world/BulletPool.h"
#include "world/CarLights.h"
#include "world/CarWheels.h"
#include "world/DayNightCycle.h"
#include "world/ExplosionScript.h"
#include "world/ExplosiveBarrel.h"
#include "world/ExplosiveObject.h"
#include "world/GroundMark.h"
#include "world/LingeringEffect.h"
#include "world/NavigatorInstance.h"
#include "world/PlayerAudioManager.h"
#include "world/PoolCar.h"
#include "world/RangeTarget.h"
#include "world/ShellPool.h"
#include "world/SpawnCar.h"
#include "world/TankAI.h"
#include "world/TankArmour.h"
#include "world/TankBulletPool.h"
#include "world/TankComponent.h"
#include "world/TankShellExplode.h"
#include "world/TankTracks.h"
#include "world/TankWays.h"
#include "world/TankWeaponController.h"
#include "world/WeaponLauncher.h"

namespace tf {

// Each line pairs a type with a separate string, and the compiler does not check that the two
// agree. Renaming a class therefore leaves its registered name as it was, and content that uses
// that name depends on the string, not on the class. A new world component needs both its include
// above and a line here.
void RegisterWorldComponents() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<AudioSourceManager>("AudioSourceManager");
    r.Register<DayNightCycle>("DayNightCycle");
    r.Register<PlayerAudioManager>("PlayerAudioManager");
    r.Register<BulletPool>("BulletPool");
    r.Register<TankBulletPool>("TankBulletPool");
    r.Register<ShellPool>("ShellPool");
    r.Register<ExplosionScript>("ExplosionScript");
    r.Register<ExplosiveObject>("ExplosiveObject");
    r.Register<GroundMark>("GroundMark");
    r.Register<LingeringEffect>("LingeringEffect");
    r.Register<RangeTarget>("RangeTarget");
    r.Register<ExplosiveBarrel>("ExplosiveBarrel");
    r.Register<AiCarPath>("AiCarPath");
    r.Register<AiCarControl>("AiCarControl");
    r.Register<AiCar>("AiCar");
    r.Register<PoolCar>("PoolCar");
    r.Register<SpawnCar>("SpawnCar");
    r.Register<TankComponent>("TankComponent");
    r.Register<TankAI>("TankAI");
    r.Register<NavigatorInstance>("NavigatorInstance");
    r.Register<TankWays>("TankWays");
    r.Register<TankWeaponController>("TankWeaponController");
    // The authored list of this type holds its settings, such as FireRate and AmmoMax; running
    // state such as Reloading, nextFireTime and torqueTemp is left out of it.
    r.Register<WeaponLauncher>("WeaponLauncher");
    r.Register<TankShellExplode>("TankShellExplode");
    r.Register<TankArmour>("TankArmour");
    r.Register<TankTracks>("TankTracks");
    r.Register<CarWheels>("CarWheels");
    r.Register<CarLights>("CarLights");
}

}  // namespace tf
