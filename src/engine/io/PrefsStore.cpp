#include "engine/io/PrefsStore.h"

#include "engine/core/Log.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <array>
#include <cctype>
#include <chrono>
#include <climits>
#include <cmath>
#include <exception>
#include <limits>
#include <system_error>

// Durability: journal_mode=WAL with synchronous=NORMAL.
//
// What has to hold: no Set that has returned is lost when the process is killed (SIGKILL, a
// crash, the OS reclaiming the app) - not power loss or a kernel crash.
//
// In WAL mode a commit is complete once its frames, the last one carrying the commit mark, have
// been handed to the kernel with write() on the -wal file; synchronous=NORMAL only leaves out the
// fsync() of the WAL at each commit (checkpoints are still fsync'ed). Bytes handed to write() live
// in the kernel's page cache, which the killed process does not own: they reach the disk later
// regardless, and every reader opening the file meanwhile sees them through the same cache. On the
// next open SQLite's WAL recovery replays every frame up to the last valid commit mark, so each
// Set that returned is there, and a commit cut off half-way by the kill is dropped whole (frames
// are checksummed), never leaving a torn database. The crash-safety test in
// tests/io/PrefsStoreCrashTest.cpp kills a writer at random moments to check exactly this.
//
// What NORMAL gives up: after a power loss or kernel crash the commits since the last checkpoint
// may be rolled back (the database stays consistent). synchronous=FULL would close that too by
// fsync'ing the WAL at every commit, but the store is written from the game's main thread in
// the middle of play (coins per kill, settings) and an fsync on phone flash costs milliseconds,
// sometimes tens of them: a visible hitch per write, for a guarantee the game does not need.
// Durability::PowerLoss selects FULL for callers that want it (store_bench measures both).

namespace engine::io {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)";
constexpr const char* kGetSql = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kSetSql =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kHasSql = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";
constexpr const char* kAllSql = "SELECT key, type, value FROM prefs ORDER BY key";

constexpr std::string_view kTypeInt = "int";
constexpr std::string_view kTypeFloat = "float";
constexpr std::string_view kTypeString = "string";

constexpr std::array<std::string_view, 3> kSideSuffixes = {"-wal", "-shm", "-journal"};

bool IsCorruptCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string ErrorText(sqlite3* db, int rc) {
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return fmt::format("{} (SQLite code {})", message ? message : "unknown error", rc);
}

// Resets a statement and drops its bindings when the use ends, so that parameters bound with
// SQLITE_STATIC never outlive the caller's buffers.
class StmtUse {
public:
    explicit StmtUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StmtUse() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StmtUse(const StmtUse&) = delete;
    StmtUse& operator=(const StmtUse&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_;
};

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // A null data pointer would bind SQL NULL; an empty view must bind the empty text.
    const char* data = text.data() ? text.data() : "";
    return sqlite3_bind_text64(stmt, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    const int bytes = sqlite3_column_bytes(stmt, column);
    if (!text) return {};
    return {text, static_cast<std::size_t>(bytes)};
}

// Runs `sql` and gives the first column of its first row as text (empty without rows).
int QueryFirst(sqlite3* db, const char* sql, std::string* first) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return rc;
    }
    first->clear();
    bool haveFirst = false;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (!haveFirst) {
            *first = std::string(ColumnText(stmt, 0));
            haveFirst = true;
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// True when `prefs` is absent or has exactly our three columns.
int CheckShape(sqlite3* db, bool* ok) {
    struct Column {
        std::string_view name, type;
        int notNull, pk;
    };
    static constexpr std::array<Column, 3> expected = {Column{"key", "TEXT", 0, 1}, Column{"type", "TEXT", 1, 0},
                                                       Column{"value", "", 0, 0}};
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA main.table_info(prefs)", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return rc;
    }
    std::size_t n = 0;
    bool same = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // cid, name, type, notnull, dflt_value, pk
        if (n < expected.size()) {
            const Column& c = expected[n];
            same = same && EqualsNoCase(ColumnText(stmt, 1), c.name) && EqualsNoCase(ColumnText(stmt, 2), c.type) &&
                   sqlite3_column_int(stmt, 3) == c.notNull && sqlite3_column_int(stmt, 5) == c.pk;
        }
        ++n;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return rc;
    *ok = n == 0 || (same && n == expected.size());  // no table yet is fine: it gets made
    return SQLITE_OK;
}

bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found;
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, std::string_view suffix) {
    std::filesystem::path::string_type s = p.native();
    s.append(suffix.begin(), suffix.end());
    return std::filesystem::path(std::move(s));
}

// Moves `file` to "<file>.<UTC time>[-n].corrupt" and its side files to "<that>-wal" etc. (so the
// aside copy still opens with its WAL in the sqlite3 shell). Never overwrites an existing file.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path* aside, std::string* error) {
    namespace fs = std::filesystem;
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::string stamp =
        fmt::format("{:%Y%m%dT%H%M%S}.{:03d}Z", fmt::gmtime(std::chrono::system_clock::to_time_t(now)), ms);
    const std::string base = fmt::format("{}.{}", file.filename().string(), stamp);

    fs::path target;
    for (int n = 0;; ++n) {
        if (n == 1000) {
            *error = "no free name for the aside copy";
            return false;
        }
        const std::string name = n == 0 ? base + ".corrupt" : fmt::format("{}-{}.corrupt", base, n);
        target = file.parent_path() / name;
        bool taken = Exists(target);
        for (auto suffix : kSideSuffixes) taken = taken || Exists(WithSuffix(target, suffix));
        if (!taken) break;
    }

    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        *error = fmt::format("cannot rename {} to {}: {}", file.string(), target.string(), ec.message());
        return false;
    }
    for (auto suffix : kSideSuffixes) {
        const fs::path side = WithSuffix(file, suffix);
        if (!Exists(side)) continue;
        fs::rename(side, WithSuffix(target, suffix), ec);
        if (!ec) continue;
        // A stale WAL left beside the fresh database would be replayed into it: it must go.
        std::error_code removeEc;
        fs::remove(side, removeEc);
        if (removeEc) {
            *error = fmt::format("cannot move or remove {}: {}", side.string(), ec.message());
            return false;
        }
    }
    *aside = target;
    return true;
}

// double -> float without the undefined behaviour of an out-of-range conversion.
float ToFloat(double d) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (d > kMax) return std::numeric_limits<float>::infinity();
    if (d < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

void ReportException(std::string_view where, const char* what) noexcept {
    try {
        Log::Error(fmt::format("Prefs store: {} failed: {}", where, what));
    } catch (...) {
    }
}

}  // namespace

struct PrefsStore::Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* delAll = nullptr;
    sqlite3_stmt* all = nullptr;

    Statements() = default;
    Statements(const Statements&) = delete;
    Statements& operator=(const Statements&) = delete;
    ~Statements() {
        for (sqlite3_stmt* s : {get, set, has, del, delAll, all}) sqlite3_finalize(s);
    }
};

PrefsStore::PrefsStore() = default;

PrefsStore::~PrefsStore() {
    stmts_.reset();
    if (db_) sqlite3_close_v2(db_);
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& file) noexcept {
    return Open(file, Options{});
}

std::unique_ptr<PrefsStore> PrefsStore::OpenIn(const std::filesystem::path& folder) noexcept {
    try {
        return Open(folder / std::string(kFileName));
    } catch (const std::exception& e) {
        ReportException("open", e.what());
    } catch (...) {
        ReportException("open", "unknown exception");
    }
    return nullptr;
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& file, const Options& options) noexcept {
    try {
        std::unique_ptr<PrefsStore> store(new PrefsStore());
        store->file_ = file;

        std::string problem;  // non-empty: the file cannot be used this run
        if (file.empty() || !file.has_filename()) {
            problem = fmt::format("\"{}\" does not name a file", file.string());
        } else {
            const std::filesystem::path folder = file.parent_path();
            std::error_code ec;
            if (!folder.empty()) std::filesystem::create_directories(folder, ec);
            if (ec) problem = fmt::format("cannot create the data folder {}: {}", folder.string(), ec.message());
        }

        if (problem.empty()) {
            bool corrupt = false;
            std::string reason;
            if (!store->TryFile(options, &corrupt, &reason)) {
                if (!corrupt) {
                    problem = fmt::format("cannot open {}: {}", file.string(), reason);
                } else {
                    std::filesystem::path aside;
                    std::string moveError;
                    if (!MoveAside(file, &aside, &moveError)) {
                        problem = fmt::format("{} is corrupt ({}) and could not be moved aside: {}", file.string(),
                                              reason, moveError);
                    } else {
                        store->corruptAside_ = aside;
                        Log::Error(
                            fmt::format("Prefs store {} is corrupt ({}); moved it aside to {} and starting "
                                        "with an empty store",
                                        file.string(), reason, aside.string()));
                        if (!store->TryFile(options, &corrupt, &reason))
                            problem = fmt::format("cannot create a fresh store in {}: {}", file.string(), reason);
                    }
                }
            }
        }

        if (problem.empty()) {
            store->persistent_ = true;
            return store;
        }

        Log::Error(fmt::format("Prefs store: {}; settings are kept in memory for this run only", problem));
        sqlite3* db = nullptr;
        int rc =
            sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        bool corrupt = false;
        std::string reason;
        if (rc == SQLITE_OK && store->Attach(db, options, false, &corrupt, &reason)) return store;
        if (reason.empty()) reason = ErrorText(db, rc);
        sqlite3_close_v2(db);
        Log::Error(fmt::format("Prefs store: cannot create an in-memory store either: {}", reason));
    } catch (const std::exception& e) {
        ReportException("open", e.what());
    } catch (...) {
        ReportException("open", "unknown exception");
    }
    return nullptr;
}

bool PrefsStore::TryFile(const Options& options, bool* corrupt, std::string* reason) {
    *corrupt = false;
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](int code, std::string why) {
        *corrupt = IsCorruptCode(code);
        *reason = std::move(why);
        sqlite3_close_v2(db);
        return false;
    };
    if (rc != SQLITE_OK) return fail(rc, ErrorText(db, rc));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, options.busyTimeoutMs);
    busyTimeoutMs_ = options.busyTimeoutMs;
    // Until the file has passed the checks, closing must not checkpoint: SQLite would fold the
    // -wal into the file and delete it, and a damaged file's WAL is to be kept beside it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Reads every page: a file that is not a database fails here with SQLITE_NOTADB, a damaged
    // one with SQLITE_CORRUPT or a report other than "ok". A leftover WAL is recovered first.
    std::string check;
    rc = QueryFirst(db, "PRAGMA integrity_check", &check);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(db, rc));
    if (check != "ok") return fail(SQLITE_CORRUPT, fmt::format("integrity check: {}", check));

    if (!Attach(db, options, true, corrupt, reason)) {
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return true;
}

bool PrefsStore::Attach(sqlite3* db, const Options& options, bool wal, bool* corrupt, std::string* reason) {
    auto fail = [&](int code, std::string why) {
        *corrupt = IsCorruptCode(code);
        *reason = std::move(why);
        return false;
    };
    // The shape first, before anything writes to a file that may have to be moved aside as is.
    bool shapeOk = false;
    int rc = CheckShape(db, &shapeOk);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(db, rc));
    if (!shapeOk)
        return fail(SQLITE_CORRUPT, "its prefs table is not prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)");

    if (wal) {
        std::string mode;
        rc = QueryFirst(db, "PRAGMA journal_mode=WAL", &mode);
        if (IsCorruptCode(rc)) return fail(rc, ErrorText(db, rc));
        if (rc != SQLITE_OK || !EqualsNoCase(mode, "wal"))
            Log::Warning(fmt::format("Prefs store {}: cannot switch to WAL journal ({}); using {}", file_.string(),
                                     rc != SQLITE_OK ? ErrorText(db, rc) : "refused",
                                     mode.empty() ? "the default journal" : mode));
        const char* sync =
            options.durability == Durability::PowerLoss ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
        rc = sqlite3_exec(db, sync, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, ErrorText(db, rc));
    }

    rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(db, rc));

    auto st = std::make_unique<Statements>();
    const std::pair<sqlite3_stmt**, const char*> all[] = {{&st->get, kGetSql},          {&st->set, kSetSql},
                                                          {&st->has, kHasSql},          {&st->del, kDeleteSql},
                                                          {&st->delAll, kDeleteAllSql}, {&st->all, kAllSql}};
    for (const auto& [slot, sql] : all) {
        rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
        if (rc != SQLITE_OK) return fail(rc, ErrorText(db, rc));
    }
    db_ = db;
    stmts_ = std::move(st);
    return true;
}

void PrefsStore::LogFailure(std::string_view action, int rc) const {
    Log::Error(fmt::format("Prefs store {}: cannot {}: {}", file_.string(), action, ErrorText(db_, rc)));
}

namespace {
std::string Shown(std::string_view key) {
    constexpr std::size_t kMax = 80;
    if (key.size() <= kMax) return fmt::format("\"{}\"", key);
    return fmt::format("\"{}...\"", key.substr(0, kMax));
}
}  // namespace

bool PrefsStore::Find(sqlite3_stmt* stmt, std::string_view key) const {
    int rc = BindText(stmt, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) LogFailure(fmt::format("read key {}", Shown(key)), rc);
    return false;
}

namespace {

// What a row holds, for the log: its type and its value as text.
std::string Held(sqlite3_stmt* row) {
    const std::string_view type = ColumnText(row, 0);
    switch (sqlite3_column_type(row, 1)) {
        case SQLITE_INTEGER: return fmt::format("{} {}", type, sqlite3_column_int64(row, 1));
        case SQLITE_FLOAT: return fmt::format("{} {}", type, sqlite3_column_double(row, 1));
        case SQLITE_NULL: return fmt::format("{} NULL", type);
        case SQLITE_BLOB: return fmt::format("{} ({} bytes)", type, sqlite3_column_bytes(row, 1));
        default: {
            constexpr std::size_t kMax = 80;
            const std::string_view text = ColumnText(row, 1);
            return fmt::format("{} \"{}{}\"", type, text.substr(0, kMax), text.size() > kMax ? "..." : "");
        }
    }
}

}  // namespace

void PrefsStore::LogRead(std::string_view key, sqlite3_stmt* row, std::string_view readAs) const {
    Log::Warning(
        fmt::format("Prefs store {}: key {} holds {}; read as {}", file_.string(), Shown(key), Held(row), readAs));
}

int PrefsStore::GetInt(std::string_view key, int def) const noexcept {
    try {
        std::lock_guard lock(mutex_);
        if (!stmts_) return def;
        StmtUse use(stmts_->get);
        sqlite3_stmt* s = use.get();
        if (!Find(s, key)) return def;
        if (ColumnText(s, 0) != kTypeInt || sqlite3_column_type(s, 1) != SQLITE_INTEGER) {
            LogRead(key, s, fmt::format("the default {}", def));
            return def;
        }
        const sqlite3_int64 v = sqlite3_column_int64(s, 1);
        if (v < INT_MIN || v > INT_MAX) {
            const int clamped = v < INT_MIN ? INT_MIN : INT_MAX;
            LogRead(key, s, fmt::format("{}, the nearest 32-bit integer", clamped));
            return clamped;
        }
        return static_cast<int>(v);
    } catch (const std::exception& e) {
        ReportException("GetInt", e.what());
    } catch (...) {
        ReportException("GetInt", "unknown exception");
    }
    return def;
}

float PrefsStore::GetFloat(std::string_view key, float def) const noexcept {
    try {
        std::lock_guard lock(mutex_);
        if (!stmts_) return def;
        StmtUse use(stmts_->get);
        sqlite3_stmt* s = use.get();
        if (!Find(s, key)) return def;
        const int kind = sqlite3_column_type(s, 1);
        if (ColumnText(s, 0) == kTypeFloat) {
            if (kind == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();  // see the header
            if (kind == SQLITE_FLOAT || kind == SQLITE_INTEGER) {
                const double d = sqlite3_column_double(s, 1);
                constexpr double kMax = std::numeric_limits<float>::max();
                if (std::isfinite(d) && std::abs(d) > kMax) {
                    const float clamped =
                        d > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
                    LogRead(key, s, fmt::format("{}, the nearest float", clamped));
                    return clamped;
                }
                return ToFloat(d);
            }
        }
        LogRead(key, s, fmt::format("the default {}", def));
        return def;
    } catch (const std::exception& e) {
        ReportException("GetFloat", e.what());
    } catch (...) {
        ReportException("GetFloat", "unknown exception");
    }
    return def;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view def) const noexcept {
    try {
        {
            std::lock_guard lock(mutex_);
            if (stmts_) {
                StmtUse use(stmts_->get);
                sqlite3_stmt* s = use.get();
                if (Find(s, key)) {
                    if (ColumnText(s, 0) == kTypeString && sqlite3_column_type(s, 1) == SQLITE_TEXT)
                        return std::string(ColumnText(s, 1));
                    LogRead(key, s, fmt::format("the default \"{}\"", def));
                }
            }
        }
        return std::string(def);
    } catch (const std::exception& e) {
        ReportException("GetString", e.what());
    } catch (...) {
        ReportException("GetString", "unknown exception");
    }
    try {
        return std::string(def);
    } catch (...) {
        return {};
    }
}

int PrefsStore::Write(std::string_view key, const Value& value) {
    if (value.erase) {
        StmtUse use(stmts_->del);
        const int rc = BindText(use.get(), 1, key);
        return rc == SQLITE_OK ? sqlite3_step(use.get()) : rc;
    }
    StmtUse use(stmts_->set);
    sqlite3_stmt* s = use.get();
    int rc = BindText(s, 1, key);
    if (rc == SQLITE_OK) {
        switch (value.kind) {
            case Kind::Int:
                rc = BindText(s, 2, kTypeInt);
                if (rc == SQLITE_OK) rc = sqlite3_bind_int64(s, 3, value.i);
                break;
            case Kind::Float:
                rc = BindText(s, 2, kTypeFloat);
                if (rc == SQLITE_OK)
                    rc = std::isnan(value.d) ? sqlite3_bind_null(s, 3) : sqlite3_bind_double(s, 3, value.d);
                break;
            case Kind::String:
                rc = BindText(s, 2, kTypeString);
                if (rc == SQLITE_OK) rc = BindText(s, 3, value.s);
                break;
        }
    }
    // One statement in autocommit mode: its own transaction, committed before step returns.
    return rc == SQLITE_OK ? sqlite3_step(s) : rc;
}

bool PrefsStore::RetryUnsaved() {
    // Without waiting for a lock: while the cause lasts, each write would otherwise stall the game
    // for the whole busy time-out.
    sqlite3_busy_timeout(db_, 0);
    bool done = true;
    for (auto it = unsaved_.begin(); it != unsaved_.end(); it = unsaved_.erase(it)) {
        if (Write(it->first, it->second) != SQLITE_DONE) {
            done = false;  // the same cause, most likely: the rest wait too
            break;
        }
    }
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    return done;
}

void PrefsStore::Store(std::string_view key, Value value) noexcept {
    std::string failure;
    try {
        std::lock_guard lock(mutex_);
        if (!stmts_) return;
        if (!persistent_) {
            if (Write(key, value) == SQLITE_DONE) failure = "the store is kept in memory for this run only";
        } else {
            const bool wasSaved = unsaved_.empty();
            const bool retried = wasSaved || RetryUnsaved();
            if (retried && !wasSaved)
                Log::Info(fmt::format("Prefs store {}: the writes that failed earlier are saved now", file_.string()));
            if (auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
            // While earlier writes still fail, this one waits with them rather than failing again.
            const int rc = retried ? Write(key, value) : SQLITE_BUSY;
            if (rc != SQLITE_DONE) {
                const std::string action = fmt::format("{} key {}", value.erase ? "delete" : "write", Shown(key));
                failure = retried ? ErrorText(db_, rc) : "earlier writes still fail";
                Log::Error(fmt::format("Prefs store {}: cannot {}: {}", file_.string(), action, failure));
                unsaved_.insert_or_assign(std::string(key), std::move(value));
            }
        }
    } catch (const std::exception& e) {
        ReportException("Set", e.what());
    } catch (...) {
        ReportException("Set", "unknown exception");
    }
    // Outside the lock: the listener may read the store.
    if (!failure.empty() && saveFailed_) saveFailed_(failure);
}

void PrefsStore::SetInt(std::string_view key, int v) noexcept { Store(key, Value{Kind::Int, false, v, 0, {}}); }

void PrefsStore::SetFloat(std::string_view key, float v) noexcept {
    Store(key, Value{Kind::Float, false, 0, static_cast<double>(v), {}});
}

void PrefsStore::SetString(std::string_view key, std::string_view v) noexcept {
    try {
        Store(key, Value{Kind::String, false, 0, 0, std::string(v)});
    } catch (...) {
        ReportException("SetString", "out of memory");
    }
}

bool PrefsStore::AllSaved() const noexcept {
    std::lock_guard lock(mutex_);
    return persistent_ && unsaved_.empty();
}

void PrefsStore::OnSaveFailed(std::function<void(const std::string& reason)> listener) {
    saveFailed_ = std::move(listener);
}

bool PrefsStore::HasKey(std::string_view key) const noexcept {
    try {
        std::lock_guard lock(mutex_);
        if (!stmts_) return false;
        StmtUse use(stmts_->has);
        return Find(use.get(), key);
    } catch (const std::exception& e) {
        ReportException("HasKey", e.what());
    } catch (...) {
        ReportException("HasKey", "unknown exception");
    }
    return false;
}

void PrefsStore::DeleteKey(std::string_view key) noexcept { Store(key, Value{Kind::Int, true, 0, 0, {}}); }

void PrefsStore::DeleteAll() noexcept {
    try {
        std::lock_guard lock(mutex_);
        if (!stmts_) return;
        StmtUse use(stmts_->delAll);
        const int rc = sqlite3_step(use.get());
        if (rc != SQLITE_DONE)
            LogFailure("delete all keys", rc);
        else
            unsaved_.clear();
    } catch (const std::exception& e) {
        ReportException("DeleteAll", e.what());
    } catch (...) {
        ReportException("DeleteAll", "unknown exception");
    }
}

std::vector<PrefsStore::Entry> PrefsStore::Entries() const noexcept {
    try {
        std::vector<Entry> out;
        std::lock_guard lock(mutex_);
        if (!stmts_) return out;
        StmtUse use(stmts_->all);
        sqlite3_stmt* s = use.get();
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            Entry e;
            e.key = std::string(ColumnText(s, 0));
            e.type = std::string(ColumnText(s, 1));
            switch (sqlite3_column_type(s, 2)) {
                case SQLITE_INTEGER: e.value = fmt::format("{}", sqlite3_column_int64(s, 2)); break;
                case SQLITE_FLOAT: {
                    const double d = sqlite3_column_double(s, 2);
                    e.value = e.type == kTypeFloat ? fmt::format("{}", ToFloat(d)) : fmt::format("{}", d);
                    break;
                }
                case SQLITE_NULL: e.value = e.type == kTypeFloat ? "nan" : ""; break;
                case SQLITE_BLOB: {
                    const auto* blob = static_cast<const char*>(sqlite3_column_blob(s, 2));
                    const int bytes = sqlite3_column_bytes(s, 2);
                    if (blob) e.value.assign(blob, static_cast<std::size_t>(bytes));
                    break;
                }
                default: e.value = std::string(ColumnText(s, 2)); break;
            }
            out.push_back(std::move(e));
        }
        if (rc != SQLITE_DONE) LogFailure("list the keys", rc);
        return out;
    } catch (const std::exception& e) {
        ReportException("Entries", e.what());
    } catch (...) {
        ReportException("Entries", "unknown exception");
    }
    return {};
}

}  // namespace engine::io
