#pragma once

namespace tf {

// Makes the minimap kit's components known to content.
void RegisterMinimapComponents();

}  // namespace tf
