#pragma once

namespace tf {

// Makes the battle screen's touch controls, desktop controls and HUD known to content files
// by their type names.
void RegisterHudComponents();

}  // namespace tf
