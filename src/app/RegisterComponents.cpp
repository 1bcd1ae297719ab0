/*
 * Runs the registration function of each engine and game module once, the engine's own modules
 * first, and installs the game's sounds last. Script targets of the form `Component.field` are
 * looked up by type name in engine::ComponentRegistry, so a type that is not registered is
 * reported there as an unknown component.
 */
#include "app/Application.h"

#include "core/CoreComponents.h"
#include "core/MatchComponents.h"
#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "platform/PlatformComponents.h"
#include "platform/ads/DesktopAdOverlay.h"
#include "platform/minimap/MinimapComponents.h"
#include "platform/soldier/SoldierComponents.h"
#include "player/PlayerComponents.h"
#include "services/PromoComponents.h"
#include "services/ServicesComponents.h"
#include "ui/HudComponents.h"
#include "ui/UiPanels.h"
#include "world/GameSounds.h"
#include "world/WorldComponents.h"

namespace tf::app {

void RegisterAllComponents() {
    engine::RegisterAnimComponents();
    engine::RegisterAudioComponents();
    engine::RegisterNavComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();
    RegisterCoreComponents();
    RegisterMatchComponents();
    RegisterPlayerComponents();
    RegisterWorldComponents();
    RegisterHudComponents();
    RegisterPlatformComponents();
    RegisterSoldierComponents();
    RegisterMinimapComponents();
    RegisterUiPanels();
    RegisterServicesComponents();
    ads::RegisterDesktopAdComponents();
    RegisterPromoComponents();
    // Runs after the registrations above, the audio components among them; a new module's
    // registration call belongs before this line.
    sounds::UseAsBuiltIns();
}

}  // namespace tf::app
