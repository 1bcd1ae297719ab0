/*
 * Loads the leaderboard and achievement identifiers from the games settings into the class's
 * static strings, and builds the titled lists beside them. Each group is first read into a
 * temporary list that pairs a target string with its new value. Only when both groups have been
 * read are the targets written, so a fault in either leaves the earlier identifiers and lists in
 * place.
 */
#include "services/AchievementIds.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"

#include <utility>

namespace tf {

using engine::Log;

namespace {

constexpr const char* kFile = "settings/games.json";

// Joins a settings key to the static string that receives its identifier; the pointer refers to
// the class's own storage and owns nothing.
struct Slot {
    const char* name;
    std::string* id;
};

// Reads {"name": {"id": "...", "title": "..."}, ...} for each slot; false on the first fault.
bool ReadGroup(const engine::Json& settings, const char* group, std::initializer_list<Slot> slots,
               std::vector<std::pair<std::string*, AchievementIds::Titled>>& out) {
    // A missing group and one that isn't an object get the same message, as both leave nothing to
    // look slots up in.
    const auto g = settings.find(group);
    if (g == settings.end() || !g->is_object()) {
        Log::Errorf("{}: {}: expected an object", kFile, group);
        return false;
    }
    // Walks the slots and not the settings, so the output keeps the slot order whatever the file's
    // order, and entries that no slot names are ignored.
    for (const Slot& s : slots) {
        const auto e = g->find(s.name);
        if (e == g->end() || !e->is_object() || !e->contains("id") || !(*e)["id"].is_string() ||
            !e->contains("title") || !(*e)["title"].is_string()) {
            Log::Errorf("{}: {}.{}: expected {{\"id\": text, \"title\": text}}", kFile, group, s.name);
            return false;
        }
        // Only collects: writing through s.id here would leave a half-updated set if a later slot
        // failed.
        out.emplace_back(s.id, AchievementIds::Titled{(*e)["id"].get<std::string>(), (*e)["title"].get<std::string>()});
    }
    return true;
}

}  // namespace

bool AchievementIds::Load() {
    const auto settings = engine::ContentLibrary::ReadSettings(kFile);
    if (!settings) return false;
    std::vector<std::pair<std::string*, Titled>> boards, achieved;
    // The or stops at the first group that fails, so a fault among the leaderboards means that the
    // achievements aren't read at all.
    if (!ReadGroup(*settings, "leaderboards",
                   {{"leaderboard_dday_level_rank", &leaderboard_dday_level_rank},
                    {"leaderboard_deadly_beach_level_rank", &leaderboard_deadly_beach_level_rank},
                    {"leaderboard_village_resistance_level_rank", &leaderboard_village_resistance_level_rank},
                    {"leaderboard_counterattack_base_level_rank", &leaderboard_counterattack_base_level_rank}},
                   boards) ||
        !ReadGroup(*settings, "achievements",
                   {{"achievement_primary", &achievement_primary},
                    {"achievement_middle", &achievement_middle},
                    {"achievement_advanced", &achievement_advanced},
                    {"achievement_elite", &achievement_elite},
                    {"achievement_master", &achievement_master}},
                   achieved))
        return false;
    // Emptied first so that a second Load replaces the entries and doesn't add duplicates.
    leaderboards.clear();
    achievements.clear();
    for (auto& [slot, t] : boards) {
        *slot = t.id;
        // The move empties t, so the identifier has to be copied to its slot first.
        leaderboards.push_back(std::move(t));
    }
    for (auto& [slot, t] : achieved) {
        *slot = t.id;
        achievements.push_back(std::move(t));
    }
    return true;
}

}  // namespace tf
