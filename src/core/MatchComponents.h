#pragma once

namespace tf {

// Registers the match, its battle-scene panels and the menu's play button by name for content files.
void RegisterMatchComponents();

}  // namespace tf
