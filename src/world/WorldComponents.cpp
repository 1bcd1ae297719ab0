#include "world/WorldComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "world/AiCar.h"
#include "world/AiCarControl.h"
#include "world/AiCarPath.h"
#include "world/AudioSourceManager.h"
#include "world/BulletPool.h"
#include "world/DayNightCycle.h"
#include "world/ExplosionScript.h"
#include "world/ExplosiveBarrel.h"
#include "world/ExplosiveObject.h"
#include "world/PlayerAudioManager.h"
#include "world/PoolCar.h"
#include "world/RangeTarget.h"
#include "world/ShellPool.h"
#include "world/SpawnCar.h"
#include "world/TankBulletPool.h"

namespace tf {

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
    r.Register<RangeTarget>("RangeTarget");
    r.Register<ExplosiveBarrel>("ExplosiveBarrel");
    r.Register<AiCarPath>("AiCarPath");
    r.Register<AiCarControl>("AiCarControl");
    r.Register<AiCar>("AiCar");
    r.Register<PoolCar>("PoolCar");
    r.Register<SpawnCar>("SpawnCar");
}

}  // namespace tf
