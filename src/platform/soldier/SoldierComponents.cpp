/*
 * Fills the global component registry with the soldier kit, tying a string to a C++ type in each
 * call, so nothing here creates a component.
 */
#include "platform/soldier/SoldierComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "platform/soldier/SoldierAnimator.h"
#include "platform/soldier/SoldierBrain.h"
#include "platform/soldier/SoldierCoverPoint.h"
#include "platform/soldier/SoldierGrenade.h"
#include "platform/soldier/SoldierGun.h"
#include "platform/soldier/SoldierHealth.h"
#include "platform/soldier/SoldierHitBox.h"
#include "platform/soldier/SoldierLook.h"
#include "platform/soldier/SoldierRagdoll.h"
#include "platform/soldier/SoldierTarget.h"

namespace tf {

// The strings are separate from the class names: renaming a class leaves its key as it was, while
// changing a string breaks content that uses the old one. SoldierPaint has no header of its own
// name above; its declaration comes in through one of the others.
void RegisterSoldierComponents() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<SoldierBrain>("SoldierBrain");
    r.Register<SoldierGun>("SoldierGun");
    r.Register<SoldierHealth>("SoldierHealth");
    r.Register<SoldierHitBox>("SoldierHitBox");
    r.Register<SoldierTarget>("SoldierTarget");
    r.Register<SoldierGrenade>("SoldierGrenade");
    r.Register<SoldierCoverPoint>("SoldierCoverPoint");
    r.Register<SoldierAnimator>("SoldierAnimator");
    r.Register<SoldierRagdoll>("SoldierRagdoll");
    r.Register<SoldierLook>("SoldierLook");
    r.Register<SoldierPaint>("SoldierPaint");
}

}  // namespace tf
