#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"

#include <cstddef>
#include <vector>

namespace engine {
class NavMesh;
}

namespace tf {

// The spawn points of one level layout of a battle scene; authored inactive.
class Level final : public engine::Component {
public:
    using Point = engine::Handle<engine::Transform>;

    Point playerPoint;
    std::vector<Point> spawnEnemyPoint;
    std::vector<Point> bombPoint;
    std::vector<Point> team1SpawnPoint;
    std::vector<Point> team2SpawnPoint;
    std::vector<Point> HostageList;
    std::vector<Point> TankSpawnPoint;
    // The hour of the day (0 to 24) the battle starts at on a map whose sun runs a day-night
    // cycle; below 0 the sun stays as the scene places it.
    float dayHour = -1;

    static constexpr auto fields = engine::authored(
        engine::field("playerPoint", &Level::playerPoint), engine::field("spawnEnemyPoint", &Level::spawnEnemyPoint),
        engine::field("bombPoint", &Level::bombPoint), engine::field("team1SpawnPoint", &Level::team1SpawnPoint),
        engine::field("team2SpawnPoint", &Level::team2SpawnPoint), engine::field("HostageList", &Level::HostageList),
        engine::field("TankSpawnPoint", &Level::TankSpawnPoint), engine::field("dayHour", &Level::dayHour));

    // What every mode takes from a layout, checked when it loads: a player point, and at least
    // the number of points of each list that the most demanding mode uses (Ashore's refill wave
    // of 8 needs 9 enemy points, Team five points for the player's side and four for the enemy,
    // Rescue a hostage and two guards, and refills of two tanks three points).
    struct Need {
        const char* list;
        std::vector<Point> Level::*points;
        std::size_t atLeast;
    };
    static constexpr Need kNeeds[] = {
        {"spawnEnemyPoint", &Level::spawnEnemyPoint, 9}, {"bombPoint", &Level::bombPoint, 2},
        {"team1SpawnPoint", &Level::team1SpawnPoint, 5}, {"team2SpawnPoint", &Level::team2SpawnPoint, 4},
        {"HostageList", &Level::HostageList, 3},         {"TankSpawnPoint", &Level::TankSpawnPoint, 3},
    };
    bool Validate(engine::LoadContext& ctx) const;
    // Whether every point stands on the mesh (within a quarter unit across, half a unit up or
    // down); ctx names each that does not, as Validate does.
    bool CheckNavigation(const engine::NavMesh& mesh, engine::LoadContext& ctx) const;
    // Where the player point and the points of every list stand.
    std::vector<engine::Vector3> PointPositions() const;

    // The layout for a level number among the layouts below root (inactive ones included, in
    // hierarchy order): levels past the last layout use the layouts again in turn. The chosen
    // layout's object is activated. None when root has no layout.
    static Level* Choose(engine::Object& root, int currentLevel);
};

}  // namespace tf
