#include "ui/WeaponInfoItem.h"

namespace tf {

void WeaponInfoItem::Init(const std::string& weaponName, std::shared_ptr<engine::Texture> weaponIcon, Weapon* weapon,
                          Action action) {
    if (imgWeaponIcon) {
        imgWeaponIcon->SetEnabled(weaponIcon != nullptr);
        imgWeaponIcon->sprite = std::move(weaponIcon);
    }
    if (txtWeaponName) txtWeaponName->text = weaponName;
    Click = std::move(action);
    // The catalogue lives for the whole run, so the record outlives every entry.
    if (btnClick)
        btnClick->onClick.AddListener([this, weapon] {
            if (Click) Click(weapon);
        });
}

}  // namespace tf
