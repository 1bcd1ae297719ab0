#pragma once

namespace tf {

// Registers the match and its battle-scene panels by name for content files.
void RegisterMatchComponents();

}  // namespace tf
