#pragma once

#include <string>
#include <vector>

namespace tf {

// The games service's identifiers: four leaderboards (one per map) and five achievements (by
// level reached). Settings, read from content settings/games.json by Load.
class AchievementIds {
public:
    static inline std::string leaderboard_dday_level_rank;
    static inline std::string leaderboard_deadly_beach_level_rank;
    static inline std::string leaderboard_village_resistance_level_rank;
    static inline std::string leaderboard_counterattack_base_level_rank;
    static inline std::string achievement_primary;
    static inline std::string achievement_middle;
    static inline std::string achievement_advanced;
    static inline std::string achievement_elite;
    static inline std::string achievement_master;

    struct Titled {
        std::string id;
        std::string title;
    };
    // What the settings name, with display titles, in the order above.
    static inline std::vector<Titled> leaderboards;
    static inline std::vector<Titled> achievements;

    // Reads the settings; false (with the file and field logged) when they are missing or wrong,
    // leaving the identifiers as they were.
    static bool Load();
};

}  // namespace tf
