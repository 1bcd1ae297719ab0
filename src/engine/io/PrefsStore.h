#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::io {

// The persistent key-value store of the engine: one SQLite file (normally "prefs.db" in the
// data folder) holding the table
//
//     prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)
//
// where `type` is 'int' (value an INTEGER, 32-bit signed), 'float' (value a REAL) or 'string'
// (value TEXT). Bools are the caller's business (stored as the strings "true"/"false").
//
// Behaviour:
// - Every Set/Delete is written through at once, as its own transaction (autocommit), with
//   prepared statements kept for the store's life and bound parameters only.
// - A key stored with another type reads as the default (GetInt on a 'string' key -> def), an int
//   beyond 32 bits as the nearest 32-bit integer and a finite real beyond a float as the nearest
//   float; each such read logs a warning with the key and what it holds.
// - A file that is not a database, fails `PRAGMA integrity_check`, or holds a `prefs` table of
//   another shape is renamed aside at open (prefs.db.<UTC time>.corrupt, its -wal/-shm/-journal
//   side files moved beside it as <aside>-wal etc.), an error naming the file is logged and a
//   fresh empty store is created. Earlier aside files are never overwritten.
// - Errors that say nothing about the file's contents (busy, I/O error, cannot open) do not
//   rename anything: the error is logged and the store serves an in-memory database for this
//   run, so the game starts with defaults and the file stays as it was.
// - A failing write (disk full, read-only file, locked) logs an error and is kept to be tried
//   again before the next write, in the order of the keys; the game goes on, and reads keep coming
//   from SQLite (so the value that failed to be written is not visible). AllSaved() tells whether
//   anything is waiting, and OnSaveFailed's listener hears of every write that was not saved.
// - Nothing in the API throws; nothing crashes the game.
// - Calls are serialised by an internal mutex (the game only uses it from the main thread).
//
// Floats: stored as the exact double of the float and read back exactly. SQLite cannot hold a
// NaN (it binds as NULL); a 'float' row with a NULL value therefore reads back as a quiet NaN.
class PrefsStore {
public:
    static constexpr std::string_view kFileName = "prefs.db";

    // How hard each commit is pushed to the disk.
    enum class Durability {
        // journal_mode=WAL, synchronous=NORMAL (the default; see PrefsStore.cpp for why this is
        // enough for "no completed set is lost when the process is killed").
        Process,
        // journal_mode=WAL, synchronous=FULL: every commit is also fsync'ed (survives power loss,
        // several times slower).
        PowerLoss,
    };

    struct Options {
        Durability durability = Durability::Process;
        // How long a statement waits for a lock held by another connection before it fails.
        int busyTimeoutMs = 250;
    };

    struct Entry {
        std::string key, type, value;
        bool operator==(const Entry&) const = default;
    };

    // Opens (or creates) the store in `file`; the folder is created when missing. Never throws.
    // Returns an in-memory store (IsPersistent() == false) when the file cannot be used at all,
    // and nullptr only if not even that could be made.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file) noexcept;
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file, const Options& options) noexcept;
    // Open(folder / "prefs.db").
    static std::unique_ptr<PrefsStore> OpenIn(const std::filesystem::path& folder) noexcept;

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(std::string_view key, int def) const noexcept;
    float GetFloat(std::string_view key, float def) const noexcept;
    std::string GetString(std::string_view key, std::string_view def) const noexcept;

    void SetInt(std::string_view key, int v) noexcept;
    void SetFloat(std::string_view key, float v) noexcept;
    void SetString(std::string_view key, std::string_view v) noexcept;

    // True when every write so far reached the file: the store is persistent and no failed write
    // waits to be tried again.
    bool AllSaved() const noexcept;
    // Called, with the reason, after every write that did not reach the file (including every write
    // of a store that fell back to memory). Runs on the writing thread, outside the lock.
    void OnSaveFailed(std::function<void(const std::string& reason)> listener);

    bool HasKey(std::string_view key) const noexcept;
    void DeleteKey(std::string_view key) noexcept;
    void DeleteAll() noexcept;

    // Every row, sorted by key; the value as text (ints in decimal, floats in their shortest
    // round-trip form, strings as they are). For tests and dumps.
    std::vector<Entry> Entries() const noexcept;

    // The file this store was opened on (also for an in-memory fallback: the file it wanted).
    const std::filesystem::path& File() const { return file_; }
    // False when the store fell back to an in-memory database.
    bool IsPersistent() const { return persistent_; }
    // Where the corrupt file found at open was moved to (empty if none).
    const std::filesystem::path& CorruptAside() const { return corruptAside_; }

private:
    struct Statements;
    PrefsStore();

    enum class Kind { Int, Float, String };
    // One write: a value to set, or the key to delete.
    struct Value {
        Kind kind;
        bool erase;
        std::int64_t i;
        double d;
        std::string s;
    };
    void Store(std::string_view key, Value value) noexcept;
    // One statement on the file; the SQLite result (SQLITE_DONE on success). Called with the lock held.
    int Write(std::string_view key, const Value& value);
    // Writes what failed before, in key order, without waiting for locks, stopping at the first
    // that fails again; true when nothing is left. Called with the lock held.
    bool RetryUnsaved();
    // Binds `key` to parameter 1 of `stmt` and steps it: true on a row; a failure is logged.
    bool Find(sqlite3_stmt* stmt, std::string_view key) const;
    void LogFailure(std::string_view action, int rc) const;
    // Says in the log what a row held that is read as something else.
    void LogRead(std::string_view key, sqlite3_stmt* row, std::string_view readAs) const;
    // Opens file_ and checks it; on failure says whether the file itself is at fault.
    bool TryFile(const Options& options, bool* corrupt, std::string* reason);
    // Sets up pragmas, the table and the statements on `db`; takes it over on success.
    bool Attach(sqlite3* db, const Options& options, bool wal, bool* corrupt, std::string* reason);

    std::filesystem::path file_;
    std::filesystem::path corruptAside_;
    bool persistent_ = false;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> stmts_;
    std::map<std::string, Value, std::less<>> unsaved_;
    int busyTimeoutMs_ = 0;
    std::function<void(const std::string& reason)> saveFailed_;
    mutable std::mutex mutex_;
};

}  // namespace engine::io
