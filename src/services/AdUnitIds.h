#pragma once

#include <string>
#include <string_view>

namespace tf {

// The advertising networks' identifiers: settings read from content settings/ads.json. The
// promotion configuration may replace them while the game runs.
class AdUnitIds {
public:
    AdUnitIds() = delete;

    static inline std::string primaryBannerId;
    static inline std::string primaryFullId;
    static inline std::string primaryRewardId;
    static inline std::string videoGameId;
    static inline std::string secondaryAppId;
    static inline std::string secondaryAppSign;

    // Reads the settings of the current content. False, with the file and field logged (never
    // the value), when they are missing or not in the forms the SDKs accept; the identifiers
    // then stay as they were.
    static bool Load();
    // Load, the first time in a run only: a later replacement must not be undone by a re-read.
    static void LoadOnce();

    // An identifier as a log line may show it: all but its last few characters hidden.
    static std::string Masked(std::string_view id);

private:
    static inline bool attempted_ = false;
};

}  // namespace tf
