#pragma once

#include <string_view>

namespace tf::ads {

// The identifier forms the advertising SDKs accept.

// The primary network's ad units: 38 characters, "<publisher>/<unit>", no blanks.
bool IsPrimaryUnitId(std::string_view id);
// The video service's game ids: 7 decimal digits.
bool IsVideoGameId(std::string_view id);
// The secondary network's app ids: 24 hexadecimal characters.
bool IsSecondaryAppId(std::string_view id);
// The secondary network's app signatures: 40 hexadecimal characters.
bool IsSecondaryAppSignature(std::string_view id);

}  // namespace tf::ads
