#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <vector>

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

    static constexpr auto fields = engine::authored(
        engine::field("playerPoint", &Level::playerPoint), engine::field("spawnEnemyPoint", &Level::spawnEnemyPoint),
        engine::field("bombPoint", &Level::bombPoint), engine::field("team1SpawnPoint", &Level::team1SpawnPoint),
        engine::field("team2SpawnPoint", &Level::team2SpawnPoint), engine::field("HostageList", &Level::HostageList),
        engine::field("TankSpawnPoint", &Level::TankSpawnPoint));

    // The layout for a level number among the layouts below root (inactive ones included, in
    // hierarchy order): levels past the last layout use the layouts again in turn. The chosen
    // layout's object is activated. None when root has no layout.
    static Level* Choose(engine::Object& root, int currentLevel);
};

}  // namespace tf
