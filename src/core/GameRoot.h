#pragma once

#include "core/Map.h"
#include "core/Player.h"
#include "core/Set.h"
#include "core/Weapon.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class ContentLibrary;
}

namespace tf {

// The component that lives for the whole run: it makes the stores at start-up, holds the
// authored templates, and survives every scene load. A second root (the menu scene loaded
// again) removes itself.
class GameRoot final : public engine::Component {
public:
    static constexpr const char* kPackageName = "com.tidefront.feb.quorvik";
    static engine::Handle<GameRoot> Instance;
    static int teamEnemyNum;
    static int teamTime;

    bool startRegPlayer = true;
    bool firstMenu = true;
    std::unique_ptr<PlayerProxy> playerProxy;
    std::unique_ptr<SetProxy> setProxy;
    std::unique_ptr<MapProxy> mapProxy;
    std::unique_ptr<WeaponProxy> weaponProxy;

    engine::Handle<engine::Object> PlayerTemplate;
    engine::Handle<engine::Object> PlayerTemplateJuji;
    engine::Handle<engine::Object> AIteam1;
    std::vector<engine::Handle<engine::Object>> AIteam2;
    engine::Handle<engine::Object> tankTemplate;
    engine::Handle<engine::Object> bombTemplate;
    engine::Handle<engine::Object> hostageObject;
    engine::Handle<engine::Object> weaponInfoItemTemplate;
    // One picture per weapon of the weapon list, in list order; a picture's name is its weapon's name.
    std::vector<std::shared_ptr<engine::Texture>> WeaponSprites;
    std::vector<std::string> MapName = std::vector<std::string>(4);
    // The pictures of the maps by map id.
    std::vector<std::shared_ptr<engine::Texture>> mapSprites = std::vector<std::shared_ptr<engine::Texture>>(4);
    bool fristShowSign = false;
    int showPopuNum = 0;

    static constexpr auto fields = engine::authored(
        engine::field("PlayerTemplate", &GameRoot::PlayerTemplate),
        engine::field("PlayerTemplateJuji", &GameRoot::PlayerTemplateJuji),
        engine::field("AIteam1", &GameRoot::AIteam1), engine::field("AIteam2", &GameRoot::AIteam2),
        engine::field("tankTemplate", &GameRoot::tankTemplate), engine::field("bombTemplate", &GameRoot::bombTemplate),
        engine::field("hostageObject", &GameRoot::hostageObject),
        engine::field("weaponInfoItemTemplate", &GameRoot::weaponInfoItemTemplate),
        engine::field("WeaponSprites", &GameRoot::WeaponSprites), engine::field("MapName", &GameRoot::MapName),
        engine::field("mapSprites", &GameRoot::mapSprites));

    void Awake() override;
    void OnDestroy() override;

private:
    void TakeMenuPictures(const engine::ContentLibrary& content);
};

}  // namespace tf
