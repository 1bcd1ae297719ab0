#include "app/Application.h"

#include "core/CoreComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/nav/NavComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "services/PromoComponents.h"
#include "services/PromoPictures.h"
#include "services/ServicesComponents.h"
#include "ui/UiPanels.h"

namespace tf::app {

void RegisterAllComponents() {
    engine::RegisterAudioComponents();
    engine::RegisterNavComponents();
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();
    RegisterCoreComponents();
    RegisterUiPanels();
    RegisterServicesComponents();
    RegisterPromoComponents();
    RegisterPromoPictures();
}

}  // namespace tf::app
