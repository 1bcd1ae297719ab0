/*
 * Forwards static preference calls to whichever PrefsStore is installed at that moment. One atomic
 * pointer is the shared state: Use sets it, and each get, set or delete loads it once and works
 * with that copy, so a swap midway cannot turn a tested pointer null. A store must outlive the
 * calls still using it.
 */
#include "engine/io/PlayerPrefs.h"

#include "engine/io/PrefsStore.h"

#include <atomic>

namespace engine::io {

namespace {
std::atomic<PrefsStore*> installed{nullptr};
}  // namespace

// Null uninstalls the store.
void PlayerPrefs::Use(PrefsStore* store) noexcept { installed.store(store); }

PrefsStore* PlayerPrefs::Current() noexcept { return installed.load(); }

int PlayerPrefs::GetInt(std::string_view key, int def) noexcept {
    PrefsStore* s = Current();
    return s ? s->GetInt(key, def) : def;
}

float PlayerPrefs::GetFloat(std::string_view key, float def) noexcept {
    PrefsStore* s = Current();
    return s ? s->GetFloat(key, def) : def;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) noexcept {
    if (PrefsStore* s = Current()) return s->GetString(key, def);
    // Copying def can run out of memory, and an exception leaving a noexcept function would end
    // the program.
    try {
        return std::string(def);
    } catch (...) {
        return {};
    }
}

void PlayerPrefs::SetInt(std::string_view key, int v) noexcept {
    if (PrefsStore* s = Current()) s->SetInt(key, v);
}

void PlayerPrefs::SetFloat(std::string_view key, float v) noexcept {
    if (PrefsStore* s = Current()) s->SetFloat(key, v);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view v) noexcept {
    if (PrefsStore* s = Current()) s->SetString(key, v);
}

bool PlayerPrefs::HasKey(std::string_view key) noexcept {
    PrefsStore* s = Current();
    return s && s->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) noexcept {
    if (PrefsStore* s = Current()) s->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() noexcept {
    if (PrefsStore* s = Current()) s->DeleteAll();
}

}  // namespace engine::io
