#pragma once

namespace engine {

// Makes the UI components known to content files by their type names.
void RegisterUiComponents();

}  // namespace engine
