/*
 * Keeps the local player's sign-in, best scores and achievement progress in SQLite. Open tries the
 * given file first and falls back to an in-memory database with the same tables, so the other
 * methods run the same SQL either way. A report passes two gates, the stored sign-in and the
 * configured catalogue, before an upsert that only ever raises the stored value. The screens join
 * the catalogue with the stored values and hand the resulting text to GamesPanel. Statements live
 * only within a call, so none is left open when the destructor closes the connection.
 */
#include "platform/games/LocalGamesService.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "platform/games/GamesPanel.h"

#include <fmt/format.h>
#include <sqlite3.h>

namespace platform {

using engine::Log;

namespace {

// The CHECK on id limits games_player to a single row, which is what the upsert in SignIn relies
// on. IF NOT EXISTS lets Open run this script on each start without touching stored values.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS games_player(id INTEGER PRIMARY KEY CHECK (id = 1), signed_in INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS games_scores(leaderboard TEXT PRIMARY KEY, score INTEGER NOT NULL, posted_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS games_achievements(achievement TEXT PRIMARY KEY, progress REAL NOT NULL,
                                              reported_at TEXT NOT NULL);
)sql";

// One prepared statement with bound parameters, finalised when it goes.
class Statement {
public:
    // A failed prepare is logged and leaves the statement null; binding then does nothing and Step
    // and Run return false, so callers can chain calls without checking in between.
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            Log::Errorf("Games: {}", sqlite3_errmsg(db));
            stmt_ = nullptr;
        }
    }
    // Finalizing a null statement is a harmless no-op, so a failed prepare needs no special case.
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameter indexes start at 1. SQLITE_TRANSIENT makes SQLite take its own copy of the text,
    // so the string need not outlive the call.
    Statement& Bind(int i, const std::string& s) {
        if (stmt_) sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int i, std::int64_t v) {
        if (stmt_) sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    Statement& Bind(int i, double v) {
        if (stmt_) sqlite3_bind_double(stmt_, i, v);
        return *this;
    }
    // True on a row; false at the end or on an error (which is logged).
    bool Step() {
        if (!stmt_) return false;
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) Log::Errorf("Games: {}", sqlite3_errmsg(db_));
        return false;
    }
    // Runs a statement without rows; false on an error.
    bool Run() {
        // Unlike Step, this counts reaching the end as success. An upsert whose WHERE clause
        // rejects the update also ends that way, so it returns true although no row changed.
        if (!stmt_) return false;
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_DONE) return true;
        Log::Errorf("Games: {}", sqlite3_errmsg(db_));
        return false;
    }
    // Columns count from 0, unlike parameters, and may be read only after Step has returned true.
    std::int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
    double Real(int col) const { return sqlite3_column_double(stmt_, col); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

sqlite3* OpenDatabase(const std::filesystem::path& file) {
    std::error_code ec;
    // The error code only keeps this from throwing; if the directory could not be made, opening
    // the file fails below and is logged there.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Log::Errorf("Games: cannot open \"{}\": {}; keeping this run's values in memory", file.string(),
                    db ? sqlite3_errmsg(db) : "out of memory");
        // SQLite can hand back a connection even when opening fails, and it has to be closed after
        // its error text was read. Closing null does nothing.
        sqlite3_close_v2(db);
        return nullptr;
    }
    // Waits up to 250 milliseconds for a lock held by another connection before a statement fails
    // as busy.
    sqlite3_busy_timeout(db, 250);
    return db;
}

}  // namespace

LocalGamesService::LocalGamesService(Config config) : config_(std::move(config)) {}

LocalGamesService::~LocalGamesService() { sqlite3_close_v2(db_); }

std::unique_ptr<LocalGamesService> LocalGamesService::Open(const std::filesystem::path& file, Config config) {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<LocalGamesService> service(new LocalGamesService(std::move(config)));
    service->db_ = OpenDatabase(file);
    service->persistent_ = service->db_ != nullptr;
    // A file can open and still be unusable, for example when it is not a database, so the setup
    // statements decide whether it is kept.
    if (service->db_ && (!service->Exec("PRAGMA journal_mode=WAL") || !service->Exec(kSchema))) {
        Log::Errorf("Games: cannot use \"{}\"; keeping this run's values in memory", file.string());
        sqlite3_close_v2(service->db_);
        service->db_ = nullptr;
        service->persistent_ = false;
    }
    if (!service->db_) {
        // Runs for both kinds of failure; persistent_ is false by now, and the values vanish with
        // the connection.
        sqlite3_open(":memory:", &service->db_);
        service->Exec(kSchema);
    }
    service->Debug(fmt::format("Games: local service on \"{}\"", file.string()));
    return service;
}

bool LocalGamesService::Exec(const char* sql) const {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    Log::Errorf("Games: {}", message ? message : sqlite3_errmsg(db_));
    // The message is allocated by SQLite and must go back through sqlite3_free, which accepts
    // null.
    sqlite3_free(message);
    return false;
}

void LocalGamesService::Debug(std::string_view line) const {
    if (config_.debugLog) Log::Info(line);
}

// Linear search in catalogue order, so the first of two equal ids wins. The pointer leads into the
// given vector; the report methods use it only as a yes or no.
const LocalGamesService::Entry* LocalGamesService::FindEntry(const std::vector<Entry>& entries, const std::string& id) {
    for (const auto& e : entries)
        if (e.id == id) return &e;
    return nullptr;
}

// Reads the database each time, so a sign-in stored in the file still counts on the next run. No
// row means not signed in.
bool LocalGamesService::IsSignedIn() const {
    Statement s(db_, "SELECT signed_in FROM games_player WHERE id = 1");
    return s.Step() && s.Int(0) != 0;
}

void LocalGamesService::SignIn(Done done) {
    bool ok = config_.acceptSignIn;
    if (ok) {
        ok = Statement(db_,
                       "INSERT INTO games_player(id, signed_in) VALUES(1, 1) "
                       "ON CONFLICT(id) DO UPDATE SET signed_in = 1")
                 .Run();
    }
    Debug(ok ? "Games: the local player signed in" : "Games: sign-in refused");
    if (done) done(ok);
}

void LocalGamesService::ReportScore(const std::string& leaderboardId, std::int64_t score, Done done) {
    bool ok = false;
    if (!IsSignedIn()) {
        Debug(fmt::format("Games: score {} for {} not posted: not signed in", score, leaderboardId));
    } else if (!FindEntry(config_.leaderboards, leaderboardId)) {
        Log::Warningf("Games: score {} not posted: no leaderboard \"{}\"", score, leaderboardId);
    } else {
        // With 500 stored, a report of 300 or 500 changes neither the score nor its time, while
        // 700 replaces both. The callback gets true in all three cases.
        ok = Statement(db_,
                       "INSERT INTO games_scores(leaderboard, score, posted_at) VALUES(?1, ?2, datetime('now')) "
                       "ON CONFLICT(leaderboard) DO UPDATE SET score = excluded.score, posted_at = excluded.posted_at "
                       "WHERE excluded.score > games_scores.score")
                 .Bind(1, leaderboardId)
                 .Bind(2, score)
                 .Run();
        Debug(fmt::format("Games: score {} posted to {}", score, leaderboardId));
    }
    if (done) done(ok);
}

void LocalGamesService::ReportProgress(const std::string& achievementId, double progress, Done done) {
    bool ok = false;
    if (!IsSignedIn()) {
        Debug(fmt::format("Games: progress {} for {} not reported: not signed in", progress, achievementId));
    } else if (!FindEntry(config_.achievements, achievementId)) {
        Log::Warningf("Games: progress {} not reported: no achievement \"{}\"", progress, achievementId);
    } else {
        // Follows the same rule as scores: only a higher progress replaces the stored one, while
        // the first report is stored whatever its value.
        ok = Statement(db_,
                       "INSERT INTO games_achievements(achievement, progress, reported_at) "
                       "VALUES(?1, ?2, datetime('now')) ON CONFLICT(achievement) DO UPDATE SET "
                       "progress = excluded.progress, reported_at = excluded.reported_at "
                       "WHERE excluded.progress > games_achievements.progress")
                 .Bind(1, achievementId)
                 .Bind(2, progress)
                 .Run();
        Debug(fmt::format("Games: progress {} reported to {}", progress, achievementId));
    }
    if (done) done(ok);
}

std::vector<LocalGamesService::LeaderboardRow> LocalGamesService::Leaderboards() const {
    std::vector<LeaderboardRow> rows;
    // Driven by the catalogue, not the table: a leaderboard without a score still gets a row, with
    // best empty, and stored ids that left the catalogue are not listed.
    for (const auto& e : config_.leaderboards) {
        LeaderboardRow row{e.id, e.title, std::nullopt};
        Statement s(db_, "SELECT score FROM games_scores WHERE leaderboard = ?1");
        if (s.Bind(1, e.id).Step()) row.best = s.Int(0);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<LocalGamesService::AchievementRow> LocalGamesService::Achievements() const {
    std::vector<AchievementRow> rows;
    for (const auto& e : config_.achievements) {
        AchievementRow row{e.id, e.title};
        Statement s(db_, "SELECT progress FROM games_achievements WHERE achievement = ?1");
        if (s.Bind(1, e.id).Step()) {
            row.progress = s.Real(0);
            // A stored progress of 0 leaves the achievement locked; 0.5 already unlocks it and is
            // shown as "unlocked (0.5)".
            row.unlocked = row.progress > 0;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void LocalGamesService::ShowLeaderboardUI() {
    std::vector<GamesPanel::Row> rows;
    for (const auto& r : Leaderboards())
        rows.push_back({r.title, r.best ? fmt::format("{}", *r.best) : std::string("-")});
    GamesPanel::Show("Leaderboards", std::move(rows));
}

void LocalGamesService::ShowAchievementsUI() {
    std::vector<GamesPanel::Row> rows;
    for (const auto& r : Achievements())
        rows.push_back({r.title, r.unlocked ? fmt::format("unlocked ({})", r.progress) : std::string("locked")});
    GamesPanel::Show("Achievements", std::move(rows));
}

}  // namespace platform
