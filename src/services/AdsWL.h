#pragma once

#include "engine/core/Routine.h"
#include "services/GameWLManager.h"
#include "services/RMD.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tf {

// The promotion list: the request to the promotion server, its reply and the configuration it
// carries. All state is static: one list per run.
class AdsWL {
public:
    static constexpr std::string_view kPath = "/Brenmar/BrenmarWL";
    static constexpr std::string_view kCacheFile = "WL.wat";
    // Promoted items taken from one configuration; the rest are ignored.
    static constexpr std::size_t kMaxItems = 32;

    static inline bool bTest = false;
    static inline int ret = -1;  // rc of the last reply; -1 while a request is under way
    static inline RMD rmd;
    static inline GameWLManager gameWLManager;
    static inline bool bUpdateImageToBtn = false;  // a picture file was written: reload the textures

    // The server's host ("http://host:port"); --promo-host sets it, otherwise the "host" of
    // content settings/promo.json is used.
    static void SetHost(std::string host);
    // The endpoint: the host followed by kPath; empty when no host is configured.
    static std::string Server();
    // The JSON text of the request.
    static std::string RequestBody();

    // The request routine: POST, wait, hand the reply to getAdsRet.
    engine::Routine getAds();
    // Applies a reply body: parse, apply an "rc" 0 configuration, cache it, download the pictures.
    void getAdsRet(const std::string& postRet);
    // Parses a reply body; a body that is not a JSON object gives a fresh RMD (rc -1).
    RMD getRMD(std::string_view postRet);
    // Applies a configuration XML text element by element. On an error it stops, keeps what it
    // applied so far and returns false with the reason in *error.
    bool ParseWeaponsXml(std::string_view text, std::string* error = nullptr);
    void Reset2();
};

}  // namespace tf
