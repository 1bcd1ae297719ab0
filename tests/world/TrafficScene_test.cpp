// The village crossing as the build makes it: the real car templates on the real roads of the
// traffic scene, with physics, navigation and the effect pools.
#include "core/Level.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "player/Layers.h"
#include "player/Surface.h"
#include "support/GameFixture.h"
#include "world/AiCar.h"
#include "world/AiCarControl.h"
#include "world/AiCarPath.h"
#include "world/CarLights.h"
#include "world/CarWheels.h"
#include "world/DayNightCycle.h"
#include "world/PoolCar.h"
#include "world/PoolManager.h"
#include "world/SpawnCar.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <set>

namespace tf {
namespace {

using engine::Object;
using engine::Vector3;

class TrafficSceneTest : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Random::InitState(11);
        ASSERT_TRUE(world->LoadSceneNow("traffic"));
        Frames(1);
        control = AiCarControl::Instance.Get();
        pool = PoolCar::Instance.Get();
        ASSERT_NE(control, nullptr);
        ASSERT_NE(pool, nullptr);
        spawner = control->GetComponent<SpawnCar>();
        ASSERT_NE(spawner, nullptr);
    }

    // Cars on the roads now.
    std::set<AiCar*> OnRoads() const {
        std::set<AiCar*> cars;
        for (const auto& road : control->aipaths)
            for (const auto& car : road->cars) cars.insert(car.Get());
        return cars;
    }

    // The only car on the roads: the spawner stopped, one car let onto the road.
    AiCar& Alone(int road) {
        spawner->SetEnabled(false);
        control->SpawnCar(road);
        EXPECT_EQ(control->aipaths[road]->cars.size(), 1u);
        return *control->aipaths[road]->cars.front().Get();
    }

    void Seconds(float s, float dt = 1.0f / 30.0f) { Frames(static_cast<int>(s / dt + 0.5f), dt); }

    AiCarControl* control = nullptr;
    PoolCar* pool = nullptr;
    SpawnCar* spawner = nullptr;
};

TEST_F(TrafficSceneTest, EightRoadsAndTwoCopiesOfEachCarWithItsParts) {
    ASSERT_EQ(control->aipaths.size(), 8u);
    for (const auto& road : control->aipaths) EXPECT_GE(road->waypoints.size(), 3u);
    ASSERT_EQ(pool->caraiNoActive.size(), 2 * pool->carai.size());
    std::set<std::string> models;
    for (const auto& t : pool->carai) models.insert(t->name().substr(0, 3));
    EXPECT_EQ(models, (std::set<std::string>{"Sal", "Van", "Tru"}));
    for (const auto& copy : pool->caraiNoActive) {
        SCOPED_TRACE(copy->name());
        const AiCar* car = copy->GetComponent<AiCar>();
        ASSERT_NE(car, nullptr);
        EXPECT_TRUE(car->nav && car->head && car->effect);
        EXPECT_GE(copy->GetComponent<CarWheels>()->wheels.size(), 4u);
        EXPECT_FALSE(copy->GetComponent<CarLights>()->lamps.empty());
        // Shots and blasts reach the car through the surface on its body.
        const Surface* surface = copy->GetComponent<Surface>();
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(copy->layer(), Layers::Damageable);
    }
}

TEST_F(TrafficSceneTest, CarsCrossAndLeaveOnEveryRoadAndTheirCopiesComeBack) {
    // Two minutes: six switches of the crossing and some thirty cars let on.
    std::set<AiCar*> seen;
    std::set<int> roadsLeft;
    std::map<AiCar*, int> roadOf;
    int peak = 0;
    for (int frame = 0; frame < 120 * 30; ++frame) {
        Frames(1, 1.0f / 30.0f);
        const auto now = OnRoads();
        for (auto& [car, road] : roadOf)
            if (!now.contains(car) && car->Hp > 0) roadsLeft.insert(road);
        roadOf.clear();
        for (AiCar* car : now) {
            roadOf[car] = car->currentRoadId;
            seen.insert(car);
        }
        peak = std::max(peak, control->currentCarNum);
        ASSERT_EQ(control->currentCarNum, static_cast<int>(now.size()));
    }
    EXPECT_LE(peak, control->maxNum);
    EXPECT_GT(seen.size(), 10u);
    // Cars reached the end of roads of both groups and of the turns, so none was stuck for good.
    for (int road : {0, 1, 2, 3}) EXPECT_TRUE(roadsLeft.contains(road)) << "road " << road;
    EXPECT_TRUE(std::any_of(roadsLeft.begin(), roadsLeft.end(), [](int r) { return r >= 4; }));
    EXPECT_EQ(pool->caraiActive.size() + pool->caraiNoActive.size(), 2 * pool->carai.size());
}

struct InTheWay {
    const char* what;
    int layer;
};

class TrafficObstacleTest : public TrafficSceneTest, public ::testing::WithParamInterface<InTheWay> {};

TEST_P(TrafficObstacleTest, ACarStopsForItAndDrivesOnOnceItIsGone) {
    // Eastbound on road 2, in the lane at z = -1.75, from x = -92.
    AiCar& car = Alone(2);
    Object& body = world->CreateObject(GetParam().what);
    body.SetLayer(GetParam().layer);
    body.transform().SetPosition({-55, 1, -1.75f});
    auto* capsule = body.AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(1.8f);

    Seconds(8);
    EXPECT_LT(car.speed, 0.5f);
    const float front = car.head->position().x;
    EXPECT_LT(front, -55.5f);
    EXPECT_GT(front, -55.0f - AiCar::kRayLength);

    body.SetActive(false);
    Seconds(3);
    EXPECT_GT(car.head->position().x, -50);
}

INSTANTIATE_TEST_SUITE_P(PlayerAndSoldier, TrafficObstacleTest,
                         ::testing::Values(InTheWay{"Player", Layers::Player},
                                           InTheWay{"SoldierHitBox", Layers::EnemyHitBox}),
                         [](const auto& param) { return std::string(param.param.what); });

TEST_F(TrafficSceneTest, ShotsSmokeABlastFromThePoolFinishesACar) {
    AiCar& car = Alone(0);
    Seconds(1);
    // A shot as the weapons deal it: a ray onto the body, the damage through its surface.
    const Vector3 at = car.transform().position() + Vector3(0, 0.8f, 0);
    const auto hit = engine::Physics::Raycast(at + Vector3(-10, 0, 0), {1, 0, 0}, 20);
    ASSERT_TRUE(hit);
    IDamage* receiver = hit->collider->GetComponent<Surface>()->damage();
    ASSERT_EQ(receiver, static_cast<IDamage*>(&car));
    receiver->ApplyDamage(420, {1, 0, 0}, at, nullptr, true, false);
    EXPECT_TRUE(car.effect->activeSelf());

    // A blast beside it (the "Explosion" pool's, 120 damage within 5 units) finishes it.
    Object* blast =
        PoolManager::Instance().GetObject(AiCar::kExplosionPool, at + Vector3(2, 0, 0), engine::IdentityRotation());
    ASSERT_NE(blast, nullptr);
    const Vector3 where = car.transform().position();
    blast->SetActive(true);
    Seconds(0.2f);
    EXPECT_FALSE(car.gameObject().activeSelf());
    EXPECT_EQ(control->currentCarNum, 0);
    // Its own explosion, from the same pool, where it stood.
    const auto& blasts = PoolManager::Instance().poolDict.at(AiCar::kExplosionPool).TemplateList;
    EXPECT_GE(std::count_if(blasts.begin(), blasts.end(),
                            [&](const auto& b) {
                                return b && b->activeSelf() && glm::distance(b->transform().position(), where) < 1;
                            }),
              1);
}

// Every scene of the build with traffic, and map 2 above all: its roads lie on the navigation
// mesh; map 2's battle runs the day-night cycle from each layout's hour.
class TrafficMapsTest : public testing::GameFixture {};

TEST_F(TrafficMapsTest, RoadsOfEverySceneWithTrafficLieOnTheNavigationMesh) {
    int withTraffic = 0;
    for (const std::string& name : content->BuildList()) {
        if (name == "Menu") continue;
        SCOPED_TRACE(name);
        ASSERT_TRUE(world->LoadSceneNow(name));
        Frames(1);
        const AiCarControl* control = world->FindObjectOfType<AiCarControl>();
        if (name == "2") {
            EXPECT_NE(control, nullptr) << "Village Resistance has its crossing's traffic";
            EXPECT_NE(DayNightCycle::OnSun(*world), nullptr) << "and its day-night cycle";
            for (const Level* level : world->FindObjectsOfType<Level>(true)) EXPECT_GE(level->dayHour, 0);
        }
        if (!control) continue;
        ++withTraffic;
        const engine::NavMesh* mesh = engine::NavigationSystem::Of(*world).navMesh();
        ASSERT_NE(mesh, nullptr);
        for (const auto& road : control->aipaths)
            for (const auto& point : road->waypoints) {
                const Vector3 at = point->position();
                const auto hit = mesh->SamplePosition(at, 2);
                ASSERT_TRUE(hit) << road->gameObject().name() << "/" << point->gameObject().name();
                EXPECT_LT(glm::length(glm::vec2(hit->position.x - at.x, hit->position.z - at.z)), 0.5f)
                    << road->gameObject().name() << "/" << point->gameObject().name();
                EXPECT_LT(std::abs(hit->position.y - at.y), 1.0f)
                    << road->gameObject().name() << "/" << point->gameObject().name();
            }
    }
    EXPECT_GE(withTraffic, 1);
}

}  // namespace
}  // namespace tf
