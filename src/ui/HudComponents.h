#pragma once

namespace tf {

// Makes the battle screen's touch controls, desktop controls, HUD and its pause and end panels
// known to content files by their type names.
void RegisterHudComponents();

}  // namespace tf
