/*
 * Passes typed reads and writes on to PlayerPrefs, keeps booleans as text, and offers a sum that
 * stops at the limits of int.
 */
#include "core/StoreAccess.h"

#include "engine/io/PlayerPrefs.h"

#include <limits>

namespace tf {

using engine::io::PlayerPrefs;

int StoreAccess::GetInt(std::string_view key, int def) { return PlayerPrefs::GetInt(key, def); }
void StoreAccess::SetInt(std::string_view key, int value) { PlayerPrefs::SetInt(key, value); }
float StoreAccess::GetFloat(std::string_view key, float def) { return PlayerPrefs::GetFloat(key, def); }
void StoreAccess::SetFloat(std::string_view key, float value) { PlayerPrefs::SetFloat(key, value); }

bool StoreAccess::GetBool(std::string_view key, bool def) {
    // Only the exact text "true" counts as true; "1" or "True" reads as false, whatever the
    // default.
    return PlayerPrefs::GetString(key, def ? "true" : "false") == "true";
}

void StoreAccess::SetBool(std::string_view key, bool value) { PlayerPrefs::SetString(key, value ? "true" : "false"); }

int StoreAccess::SaturatingAdd(int a, int b) {
    // Widened before adding because int overflow is undefined behaviour; the largest int plus 1
    // therefore gives the largest int.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace tf
