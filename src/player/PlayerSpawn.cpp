/*
 * Copies the player template, then prepares weapons, sounds and the interface before handing the
 * copy back. Catalogue data goes in first, because it sets the equ flag that decides which weapons
 * are destroyed. The holder is activated only after that, so it starts with the final set. A
 * missing catalogue, profile or sound manager skips its own step.
 */
#include "player/PlayerSpawn.h"

#include "core/Player.h"
#include "core/Set.h"
#include "core/Weapon.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "player/WeaponBehaviour.h"
#include "player/WeaponsManager.h"
#include "world/AudioSourceManager.h"
#include "world/PlayerAudioManager.h"

namespace tf {

engine::Object* SpawnPlayer(const engine::Object& playerTemplate, engine::Vector3 position,
                            engine::Quaternion rotation) {
    engine::World& world = engine::World::Current();
    engine::Object& player = world.Instantiate(playerTemplate, position, rotation);
    WeaponsManager* manager = player.GetComponentInChildren<WeaponsManager>(true);
    if (!manager) {
        // The copy is still returned, but none of the later weapon, sound or canvas steps run for
        // it.
        engine::Log::Errorf("the player template \"{}\" has no weapons manager", playerTemplate.name());
        return &player;
    }
    if (WeaponProxy* catalogue = WeaponProxy::Instance) {
        for (const auto& weapon : manager->weaponList) {
            if (!weapon) continue;
            // The link is the weapon object's name, so it must equal the catalogue key exactly.
            auto it = catalogue->weaponDict.find(weapon->gameObject().name());
            if (it == catalogue->weaponDict.end()) {
                engine::Log::Errorf("the player's weapon \"{}\" is not in the catalogue", weapon->gameObject().name());
                continue;
            }
            weapon->Init(*it->second);
        }
        manager->currentWeapon = 0;
        if (manager->Grenade && catalogue->grenade) {
            WeaponBehaviour& grenade = *manager->Grenade;
            // Init fills ammunition from the catalogue, so the profile's count must be applied
            // after it.
            grenade.Init(*catalogue->grenade);
            const int count = PlayerProxy::Instance ? PlayerProxy::Instance->Grenade() : 0;
            if (count < 1) {
                grenade.currentAmmo = 0;
                grenade.magsRemaining = 0;
            } else {
                // One grenade counts as already in hand: a count of 3 leaves 2 in reserve, and a
                // count of 1 leaves none.
                grenade.magsRemaining = count - 1;
            }
        }
    }
    // Empty entries are skipped here too, since a handle in the list may point to nothing.
    for (const auto& weapon : manager->weaponList)
        if (weapon && !weapon->equ) world.Destroy(weapon->gameObject());
    manager->gameObject().SetActive(true);

    if (auto* sounds = AudioSourceManager::Instance.Get())
        if (auto* audio = player.GetComponent<PlayerAudioManager>()) {
            for (const auto* source : {&audio->damageSource, &audio->footstepsSource, &audio->weaponFarSource,
                                       &audio->weaponNearSource, &audio->heartSource, &audio->BulletSource})
                sounds->AddSource(*source);
            if (SetProxy::Instance) SetProxy::Instance->SetButtonSound();
        }
    if (engine::Object* screen = player.FindChild("Canvas")) world.Reparent(*screen, nullptr, true);
    return &player;
}

}  // namespace tf
