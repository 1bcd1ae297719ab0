#pragma once

#include <string>

namespace tf {

// The store's web host and the product name used in store links and shares; content
// settings/store.json.
struct StoreSettings {
    std::string webHost;
    std::string productName;

    // The settings, or none of them (empty) with the fault logged.
    static StoreSettings Load();
};

}  // namespace tf
