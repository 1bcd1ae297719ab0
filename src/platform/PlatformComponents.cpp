/*
 * Enters the on-screen joystick in the global component registry under a fixed name.
 */
#include "platform/PlatformComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "platform/ScreenJoystick.h"

namespace tf {

void RegisterPlatformComponents() { engine::ComponentRegistry::Global().Register<ScreenJoystick>("ScreenJoystick"); }

}  // namespace tf
