#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tf {

// Typed access to the persistent key-value store: integers and floats in the store's own
// kinds, bools as the text "true" or "false" (true only for exactly "true").
class StoreAccess {
public:
    static int GetInt(std::string_view key, int def);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float def);
    static void SetFloat(std::string_view key, float value);
    static bool GetBool(std::string_view key, bool def);
    static void SetBool(std::string_view key, bool value);

    // Adds without wrapping: the result stops at the limits of a 32-bit signed integer.
    static int SaturatingAdd(int a, int b);
};

}  // namespace tf
