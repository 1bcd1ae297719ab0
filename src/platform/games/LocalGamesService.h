#pragma once

#include "platform/games/GamesService.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace platform {

// The games service of this build: the local player's sign-in, best scores and achievements
// kept in SQLite (its own connection to the prefs database, WAL mode), with its screens shown as
// panels that list the stored values.
//
// A leaderboard keeps the best score posted to it. An achievement keeps the highest progress
// reported and counts as unlocked once any progress above 0 was reported. Reports need a
// signed-in player and an id of the catalogue; other reports fail. Callbacks run before the
// call returns.
class LocalGamesService final : public GamesService {
public:
    struct Entry {
        std::string id;
        std::string title;
    };
    struct Config {
        bool debugLog = false;
        bool acceptSignIn = true;  // false: the player declines every sign-in
        std::vector<Entry> leaderboards;
        std::vector<Entry> achievements;
    };
    struct LeaderboardRow {
        std::string id, title;
        std::optional<std::int64_t> best;
    };
    struct AchievementRow {
        std::string id, title;
        double progress = 0;
        bool unlocked = false;
    };

    // Opens (or creates) the service's tables in `file`. When the file cannot be used the error is
    // logged and the service keeps its values in memory for this run.
    static std::unique_ptr<LocalGamesService> Open(const std::filesystem::path& file, Config config);
    ~LocalGamesService() override;
    LocalGamesService(const LocalGamesService&) = delete;
    LocalGamesService& operator=(const LocalGamesService&) = delete;

    bool IsSignedIn() const override;
    void SignIn(Done done) override;
    void ReportScore(const std::string& leaderboardId, std::int64_t score, Done done) override;
    void ReportProgress(const std::string& achievementId, double progress, Done done) override;
    void ShowLeaderboardUI() override;
    void ShowAchievementsUI() override;

    // The catalogue with the stored values, in catalogue order.
    std::vector<LeaderboardRow> Leaderboards() const;
    std::vector<AchievementRow> Achievements() const;
    bool IsPersistent() const { return persistent_; }

private:
    explicit LocalGamesService(Config config);
    bool Exec(const char* sql) const;
    void Debug(std::string_view line) const;
    static const Entry* FindEntry(const std::vector<Entry>& entries, const std::string& id);

    Config config_;
    sqlite3* db_ = nullptr;
    bool persistent_ = false;
};

}  // namespace platform
