#pragma once

namespace tf {

// Makes the soldier kit's components known to content files by their type names: SoldierBrain,
// SoldierGun, SoldierHealth, SoldierHitBox, SoldierTarget, SoldierGrenade, SoldierCoverPoint,
// SoldierAnimator, SoldierRagdoll, SoldierLook, SoldierPaint.
void RegisterSoldierComponents();

}  // namespace tf
