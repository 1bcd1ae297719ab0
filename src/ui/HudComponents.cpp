/*
 * Hands the battle screen's component types to the engine's global component registry, each under
 * the string that content files use for it, and then sets up the legend and joystick pictures. It
 * keeps no state of its own: the registry holds the result. The call has to come before any
 * content that names these types is loaded.
 */
#include "ui/HudComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/ScreenJoystick.h"
#include "player/HealthController.h"
#include "player/MouseController.h"
#include "ui/AimAssist.h"
#include "ui/AutoFire.h"
#include "ui/ControlsLegend.h"
#include "ui/ControlsPanel.h"
#include "ui/DesktopControls.h"
#include "ui/GamePanel.h"
#include "ui/HudLayout.h"
#include "ui/HudPreview.h"
#include "ui/JoystickPictures.h"
#include "ui/OverPanel.h"
#include "ui/PausePanel.h"
#include "ui/PlayControll.h"
#include "ui/PlayerUI.h"
#include "ui/TouchMap.h"
#include "ui/TouchMove.h"
#include "ui/TouchRotate.h"
#include "world/PlayerAudioManager.h"

namespace tf {

void RegisterHudComponents() {
    auto& r = engine::ComponentRegistry::Global();
    // The string is the key content files refer to, so renaming a class must leave its string
    // alone unless the content changes too.
    r.Register<PlayControll>("PlayControll");
    r.Register<TouchRotate>("TouchRotate");
    r.Register<TouchMove>("TouchMove");
    r.Register<TouchMap>("TouchMap");
    r.Register<GamePanel>("GamePanel");
    r.Register<PlayerUI>("PlayerUI");
    r.Register<DesktopControls>("DesktopControls");
    r.Register<PausePanel>("PausePanel");
    r.Register<OverPanel>("OverPanel");
    r.Register<AutoFire>("AutoFire");
    r.Register<AimAssist>("AimAssist");
    r.Register<HudLayout>("HudLayout");
    r.Register<HudPreview>("HudPreview");
    r.Register<ControlsPanel>("ControlsPanel");
    r.Register<ControlsLegend>("ControlsLegend");
    RegisterLegendPictures();
    RegisterJoystickPictures();
}

}  // namespace tf
