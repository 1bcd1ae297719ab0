/*
 * Registers the layer and tag names and then each player component type with the global registry.
 * Each entry ties a C++ class to the string by which content refers to it. The registration has to
 * run before content using these components is loaded, and a new component in this group needs its
 * own entry here.
 */
#include "player/PlayerComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/ScreenJoystick.h"
#include "player/BulletMarkManager.h"
#include "player/CameraAnimations.h"
#include "player/ClipPlayer.h"
#include "player/DamageBase.h"
#include "player/FiringRange.h"
#include "player/Footsteps.h"
#include "player/HealthController.h"
#include "player/ImpactSound.h"
#include "player/Layers.h"
#include "player/MouseController.h"
#include "player/MoveController.h"
#include "player/RifleScope.h"
#include "player/Surface.h"
#include "player/WeaponBehaviour.h"
#include "player/WeaponCamera.h"
#include "player/WeaponsAnimations.h"
#include "player/WeaponsManager.h"
#include "ui/GamePanel.h"
#include "ui/PlayControll.h"
#include "ui/TouchRotate.h"
#include "world/PlayerAudioManager.h"

namespace tf {

void RegisterPlayerComponents() {
    // Names come first, so layers and tags are already defined when the component types become
    // available.
    DefineLayersAndTags();
    auto& r = engine::ComponentRegistry::Global();
    // The string is separate from the C++ name: a class can be renamed freely while its string
    // stays, but changing the string breaks content that uses it.
    r.Register<MoveController>("MoveController");
    r.Register<MouseController>("MouseController");
    r.Register<CameraAnimations>("CameraAnimations");
    r.Register<WeaponCamera>("WeaponCamera");
    r.Register<WeaponBehaviour>("WeaponBehaviour");
    r.Register<RifleScope>("RifleScope");
    r.Register<WeaponsAnimations>("WeaponsAnimations");
    r.Register<WeaponsManager>("WeaponsManager");
    r.Register<ClipPlayer>("ClipPlayer");
    r.Register<Surface>("Surface");
    r.Register<BulletMarkManager>("BulletMarkManager");
    r.Register<Footsteps>("Footsteps");
    r.Register<ImpactSound>("ImpactSound");
    r.Register<HealthController>("HealthController");
    r.Register<DamageBase>("DamageBase");
    r.Register<FiringRange>("FiringRange");
}

}  // namespace tf
