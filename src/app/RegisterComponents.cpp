#include "app/Application.h"

#include "core/CoreComponents.h"
#include "services/ServicesComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/nav/NavComponents.h"
#include "engine/ui/UiComponents.h"
#include "ui/UiPanels.h"

namespace tf::app {

void RegisterAllComponents() {
    engine::RegisterAudioComponents();
    engine::RegisterNavComponents();
    engine::RegisterUiComponents();
    RegisterCoreComponents();
    RegisterUiPanels();
    RegisterServicesComponents();
}

}  // namespace tf::app
