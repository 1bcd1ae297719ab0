/*
 * Fills the global component registry with a name-to-class entry for each component listed, then
 * runs the popup and menu picture registrations.
 */
#include "ui/UiPanels.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/LevelPanel.h"
#include "ui/MenuPanel.h"
#include "ui/MenuPictures.h"
#include "ui/MessageWindow.h"
#include "ui/MinimapSight.h"
#include "ui/PopuPanel.h"
#include "ui/PopupPictures.h"
#include "ui/SelectedAni.h"
#include "ui/SetPanel.h"
#include "ui/SharePanel.h"
#include "ui/ShopPanel.h"
#include "ui/StartPanel.h"
#include "ui/WeaponInfoItem.h"
#include "ui/WeaponPanel.h"

namespace tf {

void RegisterUiPanels() {
    auto& registry = engine::ComponentRegistry::Global();
    // The string is the key and is independent of the C++ name: renaming a class must leave its
    // string alone, or content that names the old one no longer matches.
    registry.Register<SelectedAni>("SelectedAni");
    registry.Register<MessageWindow>("MessageWindow");
    registry.Register<PopuPanel>("PopuPanel");
    registry.Register<StartPanel>("StartPanel");
    registry.Register<MenuPanel>("MenuPanel");
    registry.Register<WeaponPanel>("WeaponPanel");
    registry.Register<WeaponInfoItem>("WeaponInfoItem");
    registry.Register<ShopPanel>("ShopPanel");
    registry.Register<LevelPanel>("LevelPanel");
    registry.Register<SetPanel>("SetPanel");
    registry.Register<SharePanel>("SharePanel");
    registry.Register<MinimapSight>("MinimapSight");
    RegisterPopupPictures();
    RegisterMenuPictures();
}

}  // namespace tf
