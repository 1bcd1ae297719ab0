#include "core/GameRoot.h"

#include "core/Data.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/GameInterfaceImp.h"
#include "services/GameManager.h"
#include "ui/MenuPictureCache.h"
#include "ui/WeaponPictures.h"
#include "world/AudioSourceManager.h"

namespace tf {

engine::Handle<GameRoot> GameRoot::Instance;
int GameRoot::teamEnemyNum = 16;
int GameRoot::teamTime = 120;

void GameRoot::Awake() {
    if (Instance) {
        world().Destroy(gameObject());
        return;
    }
    fristShowSign = true;
    Instance = this;
    GameManager::SetPackage(kPackageName);
    GameInterface::SetInterface(std::make_shared<GameInterfaceImp>());
    playerProxy = std::make_unique<PlayerProxy>();
    setProxy = std::make_unique<SetProxy>();
    mapProxy = std::make_unique<MapProxy>();
    if (auto* content = engine::ContentLibrary::Current()) {
        Data::LoadWeapons(*content);
        TakeMenuPictures(*content);
    } else
        engine::Log::Error("weapons: no content is loaded");
    weaponProxy = std::make_unique<WeaponProxy>();
    if (auto* audio = GetComponent<AudioSourceManager>()) audio->Init(setProxy->MusicMute(), setProxy->SoundMute());
    world().DontDestroyOnLoad(gameObject());
}

void GameRoot::TakeMenuPictures(const engine::ContentLibrary& content) {
    // Rendered pictures where the cache holds them for this content; where it does not (a run
    // without a window before any with one), weapons are drawn flat and maps go without.
    const MenuPictureCache cache(MenuPictureCache::DefaultFolder());
    const bool current = cache.Holds(MenuPictureCache::KeyOf(content));
    // Every picture wanted is read at once: maps missing from the template first, then the weapons.
    std::vector<std::string> wanted;
    for (std::size_t id = 0; current && id < mapSprites.size(); ++id)
        if (!mapSprites[id]) wanted.push_back(MenuPictureCache::MapPicture(static_cast<int>(id)));
    const std::size_t maps = wanted.size();
    if (current && WeaponSprites.empty())
        for (const WeaponStats& weapon : Data::weapons)
            wanted.push_back(MenuPictureCache::WeaponPicture(weapon.weaponName));
    auto loaded = cache.LoadAll(wanted);
    for (std::size_t id = 0, next = 0; next < maps; ++id)
        if (!mapSprites[id]) mapSprites[id] = std::move(loaded[next++]);
    // The menus list the weapons in the order of their pictures.
    if (!WeaponSprites.empty()) return;
    std::optional<WeaponPictures> flat;
    for (std::size_t w = 0; w < Data::weapons.size(); ++w) {
        const WeaponStats& weapon = Data::weapons[w];
        auto picture = current ? std::move(loaded[maps + w]) : nullptr;
        if (picture) picture->SetName(weapon.weaponName);
        if (!picture) {
            if (!flat) {
                flat = WeaponPictures::Draw(content, Data::weapons);
                for (const std::string& error : flat->errors) engine::Log::Error("weapon pictures: " + error);
            }
            for (const auto& drawn : flat->pictures)
                if (drawn->name() == weapon.weaponName) picture = drawn;
        }
        if (picture) WeaponSprites.push_back(std::move(picture));
    }
}

void GameRoot::OnDestroy() {
    // Only the live root owns the stores; a removed duplicate never made any.
    if (Instance.Get() != this) return;
    weaponProxy.reset();
    mapProxy.reset();
    setProxy.reset();
    playerProxy.reset();
}

}  // namespace tf
