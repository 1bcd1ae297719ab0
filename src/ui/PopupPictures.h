#pragma once

namespace tf {

// Registers the generated pictures of the menu popup: "PopupIcon0".."PopupIcon2" (the
// promoted games' icons), "PopupShot0".."PopupShot2" (a scene of each game) and "PopupClose".
void RegisterPopupPictures();

}  // namespace tf
