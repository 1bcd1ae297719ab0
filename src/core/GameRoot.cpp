#include "core/GameRoot.h"

#include "core/Data.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/GameInterfaceImp.h"
#include "services/GameManager.h"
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
        // The menus list the weapons in the order of their pictures.
        if (WeaponSprites.empty()) {
            WeaponPictures drawn = WeaponPictures::Draw(*content, Data::weapons);
            for (const std::string& error : drawn.errors) engine::Log::Error("weapon pictures: " + error);
            WeaponSprites = std::move(drawn.pictures);
        }
    } else
        engine::Log::Error("weapons: no content is loaded");
    weaponProxy = std::make_unique<WeaponProxy>();
    if (auto* audio = GetComponent<AudioSourceManager>()) audio->Init(setProxy->MusicMute(), setProxy->SoundMute());
    world().DontDestroyOnLoad(gameObject());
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
