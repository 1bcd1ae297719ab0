#pragma once

namespace tf {

// Makes the menu windows, the panel decorations and the minimap sight known to
// content files by their type names, and registers the popup's generated pictures.
void RegisterUiPanels();

}  // namespace tf
