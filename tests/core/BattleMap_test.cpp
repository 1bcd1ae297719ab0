#include "core/GameRoot.h"
#include "core/Level.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Physics.h"
#include "support/GameFixture.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace tf::testing {
namespace {

constexpr engine::LayerMask kStaticGeometry = 1u << 0;
constexpr float kEyeHeight = 1.6f;

// What each mode takes from a layout: how many points of each list it needs at least.
struct PointNeed {
    const char* list;
    std::vector<Level::Point> Level::*points;
    std::size_t atLeast;
};
const PointNeed kNeeds[] = {
    {"spawnEnemyPoint", &Level::spawnEnemyPoint, 9}, {"bombPoint", &Level::bombPoint, 2},
    {"team1SpawnPoint", &Level::team1SpawnPoint, 5}, {"team2SpawnPoint", &Level::team2SpawnPoint, 4},
    {"HostageList", &Level::HostageList, 3},         {"TankSpawnPoint", &Level::TankSpawnPoint, 3},
};

engine::Vector3 Eye(const engine::Transform& point) { return point.position() + engine::Vector3(0, kEyeHeight, 0); }

}  // namespace

class BattleMapTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(world->LoadSceneNow("0"));
        levels = world->FindObjectsOfType<Level>(true);
        for (const Level* level : levels) authoredActive += level->gameObject().activeSelf() ? 1 : 0;
        // The colliders and the navigation mesh are in place after one frame.
        Frames(1);
        mesh = engine::NavigationSystem::Of(*world).navMesh();
    }

    bool OnMesh(const engine::Transform& point) const {
        const auto hit = mesh->SamplePosition(point.position(), 1.0f);
        if (!hit) return false;
        const engine::Vector3 d = hit->position - point.position();
        return glm::length(glm::vec2(d.x, d.z)) < 0.25f && std::abs(d.y) < 0.5f;
    }
    static bool OutOfSight(const engine::Transform& a, const engine::Transform& b) {
        return engine::Physics::Linecast(Eye(a), Eye(b), kStaticGeometry).has_value();
    }

    std::vector<Level*> levels;
    int authoredActive = 0;
    engine::NavMesh* mesh = nullptr;
};

TEST_F(BattleMapTest, EveryLayoutHasThePointsOfEveryModeOnTheNavigationMesh) {
    ASSERT_GE(levels.size(), 3u);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(authoredActive, 0) << "layouts are authored inactive";
    for (const Level* level : levels) {
        SCOPED_TRACE(level->gameObject().name());
        ASSERT_TRUE(level->playerPoint);
        EXPECT_TRUE(OnMesh(*level->playerPoint));
        for (const PointNeed& need : kNeeds) {
            const auto& points = level->*need.points;
            EXPECT_GE(points.size(), need.atLeast) << need.list;
            for (const auto& p : points) {
                ASSERT_TRUE(p) << need.list;
                EXPECT_TRUE(OnMesh(*p)) << need.list << " " << p->gameObject().name();
            }
        }
    }
}

TEST_F(BattleMapTest, SidesStartOutOfEachOthersLineOfFireWithThePlayerFacingTheFight) {
    for (const Level* level : levels) {
        SCOPED_TRACE(level->gameObject().name());
        const engine::Transform& player = *level->playerPoint;
        engine::Vector3 fight{0, 0, 0};
        for (const auto& enemy : level->spawnEnemyPoint) {
            EXPECT_TRUE(OutOfSight(player, *enemy)) << enemy->gameObject().name();
            fight += enemy->position() / static_cast<float>(level->spawnEnemyPoint.size());
        }
        const engine::Vector3 toFight = fight - player.position();
        EXPECT_GT(glm::dot(glm::normalize(glm::vec2(toFight.x, toFight.z)),
                           glm::normalize(glm::vec2(player.forward().x, player.forward().z))),
                  0.7f);
        for (const auto& friendPoint : level->team1SpawnPoint)
            for (const auto& enemy : level->team2SpawnPoint)
                EXPECT_TRUE(OutOfSight(*friendPoint, *enemy))
                    << friendPoint->gameObject().name() << " sees " << enemy->gameObject().name();
    }
}

}  // namespace tf::testing
