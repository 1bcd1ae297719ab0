#pragma once

namespace tf {

// Makes the on-screen joystick known to content files by its type name; the kits in the
// platform's subfolders register their own components.
void RegisterPlatformComponents();

}  // namespace tf
