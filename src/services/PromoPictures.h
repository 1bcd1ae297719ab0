#pragma once

namespace tf {

// Makes the overlay's default pictures known to Texture::Load: "PromoIcon" (the icon of an item
// without a picture, 60 x 60) and "PromoClose" (the close button, 45 x 46).
void RegisterPromoPictures();

}  // namespace tf
