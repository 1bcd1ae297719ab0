#pragma once

#include <string>
#include <string_view>

namespace engine::io {

class PrefsStore;

// The static facade the game reads the persistent store through. The app opens the store and
// installs it with Use (tests install their own); the facade does not own it. With no store
// installed, gets return the default and sets and deletes do nothing (and log nothing).
class PlayerPrefs {
public:
    static void Use(PrefsStore* store) noexcept;
    static PrefsStore* Current() noexcept;

    static int GetInt(std::string_view key, int def = 0) noexcept;
    static float GetFloat(std::string_view key, float def = 0.0f) noexcept;
    static std::string GetString(std::string_view key, std::string_view def = {}) noexcept;
    static void SetInt(std::string_view key, int v) noexcept;
    static void SetFloat(std::string_view key, float v) noexcept;
    static void SetString(std::string_view key, std::string_view v) noexcept;
    static bool HasKey(std::string_view key) noexcept;
    static void DeleteKey(std::string_view key) noexcept;
    static void DeleteAll() noexcept;
};

}  // namespace engine::io
