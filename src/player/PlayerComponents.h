#pragma once

namespace tf {

// Makes the player's components, the world effects they use (pools, projectiles, explosions)
// and the battle screen's touch controls and HUD known to content files by their type names.
void RegisterPlayerComponents();

}  // namespace tf
