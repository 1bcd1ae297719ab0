/*
 * Reads the store texts from a settings file. If the file yields nothing, both stay empty; an
 * absent or non-text entry is logged and leaves just its own field empty, so the other one still
 * loads.
 */
#include "services/StoreSettings.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"

namespace tf {

using engine::Log;

StoreSettings StoreSettings::Load() {
    constexpr const char* kFile = "settings/store.json";
    StoreSettings s;
    const auto j = engine::ContentLibrary::ReadSettings(kFile);
    if (!j) return s;
    for (auto [name, target] : {std::pair{"webHost", &s.webHost}, std::pair{"productName", &s.productName}}) {
        if (auto it = j->find(name); it != j->end() && it->is_string())
            *target = it->get<std::string>();
        else
            Log::Errorf("{}: {}: expected a text", kFile, name);
    }
    return s;
}

}  // namespace tf
