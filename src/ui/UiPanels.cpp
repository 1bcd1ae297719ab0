#include "ui/UiPanels.h"

#include "engine/core/ComponentRegistry.h"
#include "platform/ScreenJoystick.h"
#include "ui/MessageWindow.h"
#include "ui/MinimapSight.h"
#include "ui/PopuPanel.h"
#include "ui/PopupPictures.h"
#include "ui/SelectedAni.h"

namespace tf {

void RegisterUiPanels() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<SelectedAni>("SelectedAni");
    registry.Register<MessageWindow>("MessageWindow");
    registry.Register<PopuPanel>("PopuPanel");
    registry.Register<ScreenJoystick>("ScreenJoystick");
    registry.Register<MinimapSight>("MinimapSight");
    RegisterPopupPictures();
}

}  // namespace tf
