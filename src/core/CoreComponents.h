#pragma once

namespace tf {

// Registers the components of the game core by name for content files.
void RegisterCoreComponents();

}  // namespace tf
