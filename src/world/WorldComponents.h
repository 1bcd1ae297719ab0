#pragma once

namespace tf {

// Makes the world's components (the day, the audio managers, pools, projectiles, explosions,
// targets) known to content files by their type names.
void RegisterWorldComponents();

}  // namespace tf
