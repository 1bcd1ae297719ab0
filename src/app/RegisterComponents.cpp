#include "app/Application.h"

#include "core/CoreComponents.h"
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
}

}  // namespace tf::app
