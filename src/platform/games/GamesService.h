#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// The games service: sign-in, leaderboards and achievements. Results arrive through callbacks.
class GamesService {
public:
    using Done = std::function<void(bool success)>;

    virtual ~GamesService() = default;

    virtual bool IsSignedIn() const = 0;
    virtual void SignIn(Done done) = 0;
    // Posts a score to a leaderboard.
    virtual void ReportScore(const std::string& leaderboardId, std::int64_t score, Done done) = 0;
    // Reports progress toward an achievement.
    virtual void ReportProgress(const std::string& achievementId, double progress, Done done) = 0;
    // The service's own leaderboard and achievement screens.
    virtual void ShowLeaderboardUI() = 0;
    virtual void ShowAchievementsUI() = 0;

    // The active service, or none.
    static GamesService* Active();
    // Makes a service the active one (none to deactivate); returns it.
    static GamesService* Activate(std::unique_ptr<GamesService> service);
};

}  // namespace platform
