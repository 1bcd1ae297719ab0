#pragma once

namespace tf {

// Makes the promotion and games-service components known to content files ("WLTAds",
// "SocialAndroid") and registers the overlay's default pictures.
void RegisterPromoComponents();

}  // namespace tf
