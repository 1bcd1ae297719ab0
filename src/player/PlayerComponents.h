#pragma once

namespace tf {

// Makes the player's components known to content files by their type names.
void RegisterPlayerComponents();

}  // namespace tf
