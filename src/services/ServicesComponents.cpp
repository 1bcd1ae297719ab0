/*
 * Enters the advertising components in the global registry. The strings are what content files
 * refer to, so renaming a class must not change its string unless the content changes with it.
 */
#include "services/ServicesComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "services/Ads.h"
#include "services/LoadLevelUnDestroyWLT.h"
#include "services/PrimaryAdNetwork.h"
#include "services/SecondaryAdNetwork.h"
#include "services/VideoAdNetwork.h"

namespace tf {

void RegisterServicesComponents() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<LoadLevelUnDestroyWLT>("LoadLevelUnDestroyWLT");
    r.Register<Ads>("Ads");
    r.Register<PrimaryAdNetwork>("PrimaryAdNetwork");
    r.Register<SecondaryAdNetwork>("SecondaryAdNetwork");
    r.Register<VideoAdNetwork>("VideoAdNetwork");
}

}  // namespace tf
