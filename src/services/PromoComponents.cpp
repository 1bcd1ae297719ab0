/*
 * Adds two components to the global registry under their content names, then has the default
 * pictures registered as well.
 */
#include "services/PromoComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "services/PromoPictures.h"
#include "services/SocialAndroid.h"
#include "services/WLTAds.h"

namespace tf {

void RegisterPromoComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<WLTAds>("WLTAds");
    registry.Register<SocialAndroid>("SocialAndroid");
    RegisterPromoPictures();
}

}  // namespace tf
