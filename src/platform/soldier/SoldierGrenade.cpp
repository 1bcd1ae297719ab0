/*
 * Burns the fuse as a coroutine begun on activation, then puts a pooled explosion in the grenade's
 * place.
 */
#include "platform/soldier/SoldierGrenade.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "platform/soldier/SoldierGameLink.h"

namespace tf {

void SoldierGrenade::OnEnable() { StartCoroutine(Fuse()); }

engine::Routine SoldierGrenade::Fuse() {
    co_await engine::WaitSeconds(fuseTime);
    auto& link = SoldierGameLink::Current();
    if (engine::Object* explosion = link.TakeFromPool(explosionPool)) {
        // Moved before activation, so whatever runs on enabling already finds the final position.
        explosion->transform().SetPosition(transform().position());
        explosion->SetActive(true);
    }
    link.ReturnToPool(gameObject());
}

}  // namespace tf
