#pragma once

namespace tf {

// Registers the components of the game core and its world services by name for content files.
void RegisterCoreComponents();

}  // namespace tf
