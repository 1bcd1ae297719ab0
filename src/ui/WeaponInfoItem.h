#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <string>

namespace tf {

class Weapon;

// One entry of the weapon panel's list: the weapon's picture and name; a click hands the
// weapon to the action it was made with.
class WeaponInfoItem final : public engine::Component {
public:
    using Action = std::function<void(Weapon* weapon)>;

    engine::Handle<engine::Image> imgWeaponIcon;
    engine::Handle<engine::Text> txtWeaponName;
    engine::Handle<engine::Button> btnClick;
    Action Click;

    static constexpr auto fields = engine::authored(engine::field("imgWeaponIcon", &WeaponInfoItem::imgWeaponIcon),
                                                    engine::field("txtWeaponName", &WeaponInfoItem::txtWeaponName),
                                                    engine::field("btnClick", &WeaponInfoItem::btnClick));

    void Init(const std::string& weaponName, std::shared_ptr<engine::Texture> weaponIcon, Weapon* weapon,
              Action action);
};

}  // namespace tf
