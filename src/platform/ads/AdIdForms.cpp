/*
 * Checks only the length and characters of ad identifiers, not whether such an id exists.
 */
#include "platform/ads/AdIdForms.h"

#include <algorithm>
#include <cctype>

namespace tf::ads {

namespace {
bool AllOf(std::string_view s, int (*test)(int)) {
    // The cast matters because the character tests are undefined for negative values. An empty
    // string passes, so callers check the size too.
    return std::all_of(s.begin(), s.end(), [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}
}  // namespace

// Needs exactly one slash, with at least one character on either side.
bool IsPrimaryUnitId(std::string_view id) {
    const auto slash = id.find('/');
    return id.size() == 38 && AllOf(id, std::isgraph) && slash != std::string_view::npos && slash > 0 &&
           slash + 1 < id.size() && id.find('/', slash + 1) == std::string_view::npos;
}

bool IsVideoGameId(std::string_view id) { return id.size() == 7 && AllOf(id, std::isdigit); }

bool IsSecondaryAppId(std::string_view id) { return id.size() == 24 && AllOf(id, std::isxdigit); }

bool IsSecondaryAppSignature(std::string_view id) { return id.size() == 40 && AllOf(id, std::isxdigit); }

}  // namespace tf::ads
