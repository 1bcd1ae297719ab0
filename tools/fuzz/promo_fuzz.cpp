// Feeds arbitrary bytes to the promotion reply and configuration readers: as a reply body, as a
// configuration text, and the configuration a well-formed reply carries.

#include "engine/core/Log.h"
#include "services/AdsWL.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetConsole(false);
        return true;
    }();
    (void)quiet;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Each input starts from an empty list, as a fresh run does, so nothing piles up between inputs.
    tf::AdsWL::gameWLManager = {};
    tf::AdsWL adsWL;
    const tf::RMD reply = adsWL.getRMD(input);
    adsWL.ParseWeaponsXml(input);
    if (reply.data.is_string()) adsWL.ParseWeaponsXml(reply.data.get_ref<const std::string&>());
    return 0;
}
