// Road traffic on a small scene: eight straight roads on a real navigation mesh, a pool of two
// car templates, real physics for the cars' obstacle rays.
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "support/GameFixture.h"
#include "world/AiCar.h"
#include "world/AiCarControl.h"
#include "world/AiCarPath.h"
#include "world/PoolCar.h"
#include "world/PoolManager.h"
#include "world/SpawnCar.h"

#include <algorithm>

namespace tf {
namespace {

using engine::Handle;
using engine::Object;
using engine::Vector3;

constexpr float kRoadStart = -35;
constexpr float kRoadBend = -20;  // the second way point
constexpr float kRoadEnd = 35;

float RoadZ(int road) { return -28.0f + 8.0f * static_cast<float>(road); }

class RoadTrafficTest : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Random::InitState(7);
        // Built inactive and woken at once, as a scene load does once every field is set.
        root = &world->CreateObject("Traffic");
        root->SetActive(false);

        auto& ground = world->CreateObject("Ground", root);
        auto* surface = ground.AddComponent<engine::NavMeshSurface>();
        surface->settings.cellSize = 0.25f;
        surface->settings.tileSize = 32;
        surface->boxes = {{{0, -0.5f, 0}, {80, 1, 72}, {1, 0, 0, 0}, true}};

        auto& controlObject = world->CreateObject("Crossing", root);
        control = controlObject.AddComponent<AiCarControl>();
        control->Z = &world->CreateObject("BlockZ", root);
        control->X = &world->CreateObject("BlockX", root);
        for (int r = 0; r < AiCarControl::kRoads; ++r) {
            auto& roadObject = world->CreateObject("Road" + std::to_string(r), root);
            auto* road = roadObject.AddComponent<AiCarPath>();
            for (float x : {kRoadStart, kRoadBend, kRoadEnd}) {
                auto& point = world->CreateObject("Point", &roadObject);
                // Facing +x, along the road.
                point.transform().SetPositionAndRotation({x, 0, RoadZ(r)},
                                                         engine::Quaternion(0.7071068f, 0, 0.7071068f, 0));
                road->waypoints.emplace_back(&point.transform());
            }
            control->aipaths.emplace_back(road);
        }

        auto& poolObject = world->CreateObject("Cars", root);
        pool = poolObject.AddComponent<PoolCar>();
        for (const char* name : {"Saloon", "Van"}) pool->carai.emplace_back(&MakeCarTemplate(name));

        root->SetActive(true);
    }

    Object& MakeCarTemplate(const std::string& name) {
        auto& car = world->CreateObject(name, root);
        car.SetActive(false);
        auto* agent = car.AddComponent<engine::NavMeshAgent>();
        agent->radius = 1;
        // Brakes like a car: with the default 8 a car at 15 swings far past a way point it holds at.
        agent->acceleration = 40;
        auto& head = world->CreateObject("Head", &car);
        head.transform().SetLocalPosition({0, 0.6f, 2.6f});
        auto& smoke = world->CreateObject("Smoke", &car);
        auto* ai = car.AddComponent<AiCar>();
        ai->nav = agent;
        ai->head = &head.transform();
        ai->effect = &smoke;
        return car;
    }

    // A wall across the given road at x, seen by the cars' rays.
    Object& Wall(int road, float x) {
        auto& wall = world->CreateObject("Wall");
        wall.transform().SetPosition({x, 1, RoadZ(road)});
        wall.AddComponent<engine::BoxCollider>()->SetSize({1, 2, 6});
        return wall;
    }

    AiCar& SpawnOn(int road) {
        const auto& cars = control->aipaths[road]->cars;
        const std::size_t before = cars.size();
        control->SpawnCar(road);
        EXPECT_EQ(cars.size(), before + 1);
        return *cars.back().Get();
    }

    bool Free(const AiCar& car) const {
        return std::any_of(pool->caraiNoActive.begin(), pool->caraiNoActive.end(),
                           [&](const auto& h) { return h.Get() == &car.gameObject(); });
    }

    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    Object* root = nullptr;
    AiCarControl* control = nullptr;
    PoolCar* pool = nullptr;
};

TEST_F(RoadTrafficTest, PoolMakesTwoCopiesOfEachTemplate) {
    EXPECT_EQ(PoolCar::Instance.Get(), pool);
    EXPECT_EQ(AiCarControl::Instance.Get(), control);
    ASSERT_EQ(pool->caraiNoActive.size(), 4u);
    EXPECT_TRUE(pool->caraiActive.empty());
    for (const auto& copy : pool->caraiNoActive) EXPECT_FALSE(copy->activeSelf());
}

TEST_F(RoadTrafficTest, CrossingSwitchesAfterEightSecondsThenEveryTwentyInTwoPhases) {
    // X open at the start: Z's blocker stands, the X group is treated as open.
    EXPECT_EQ(control->road, 0);
    EXPECT_TRUE(control->Z->activeSelf());
    EXPECT_FALSE(control->X->activeSelf());
    AiCar& zCar = SpawnOn(0);
    AiCar& xCar = SpawnOn(2);
    EXPECT_EQ(zCar.aiMoveType, AiMoveType::Sod);
    EXPECT_EQ(xCar.aiMoveType, AiMoveType::Nav);

    Seconds(7.9f);
    EXPECT_EQ(control->road, 0);
    Seconds(0.2f);
    // Z opens: its group holds, the X group drives and is the current one.
    EXPECT_EQ(control->road, 1);
    EXPECT_FALSE(control->Z->activeSelf());
    EXPECT_TRUE(control->X->activeSelf());
    EXPECT_EQ(control->currentPathCars, &AiCarControl::pathcar1);
    EXPECT_EQ(zCar.aiMoveType, AiMoveType::Sod);
    AiCar& lateZCar = SpawnOn(1);
    EXPECT_EQ(lateZCar.aiMoveType, AiMoveType::Sod);

    Seconds(19.8f);
    EXPECT_EQ(control->road, 1);
    Seconds(0.3f);
    // X opens: both groups drive and the Z group is the current one.
    EXPECT_EQ(control->road, 0);
    EXPECT_TRUE(control->Z->activeSelf());
    EXPECT_FALSE(control->X->activeSelf());
    EXPECT_EQ(control->currentPathCars, &AiCarControl::pathcar0);
    EXPECT_EQ(zCar.aiMoveType, AiMoveType::Nav);
    EXPECT_EQ(lateZCar.aiMoveType, AiMoveType::Nav);
    EXPECT_EQ(SpawnOn(3).aiMoveType, AiMoveType::Sod);
    EXPECT_EQ(SpawnOn(0).aiMoveType, AiMoveType::Nav);
}

TEST_F(RoadTrafficTest, SpawnerLetsACarOnEveryThreeOrFourSecondsUpToTheCap) {
    auto* spawner = world->CreateObject("Spawner").AddComponent<SpawnCar>();
    spawner->roadids = {4, 5};
    Seconds(1.95f);
    EXPECT_EQ(control->currentCarNum, 0);
    Seconds(0.1f);
    ASSERT_EQ(control->currentCarNum, 1);
    const float gap = spawner->resTime;
    EXPECT_TRUE(gap == 3 || gap == 4) << gap;
    Seconds(gap - 0.05f);
    EXPECT_EQ(control->currentCarNum, 1);
    Seconds(0.1f);
    EXPECT_EQ(control->currentCarNum, 2);
    for (int r : {4, 5})
        for (const auto& car : control->aipaths[r]->cars) {
            EXPECT_EQ(car->aiMoveType, AiMoveType::Nav);
            EXPECT_EQ(car->maxSpeed, AiCar::kSideRoadSpeed);
        }

    // Three allowed: the fourth free copy stays in the pool.
    control->maxNum = 3;
    for (int i = 0; i < 3; ++i) control->SpawnCar(6);
    EXPECT_EQ(control->currentCarNum, 3);
    EXPECT_EQ(pool->caraiNoActive.size(), 1u);
    // Every copy out: nothing more, whatever the cap.
    control->maxNum = 15;
    control->SpawnCar(7);
    control->SpawnCar(7);
    EXPECT_EQ(control->currentCarNum, 4);
    EXPECT_TRUE(pool->caraiNoActive.empty());
}

TEST_F(RoadTrafficTest, ObstacleRaySlowsTheCarToAStopAndItDrivesOnToThePoolWhenClear) {
    Object& wall = Wall(4, 5);
    AiCar& car = SpawnOn(4);
    EXPECT_EQ(car.maxSpeed, AiCar::kSideRoadSpeed);
    EXPECT_NEAR(car.transform().position().x, kRoadStart, 0.5f);

    // It sees the wall from 20 units and blends towards 0 rather than stopping at once.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 600; ++i) {
            Frames(1);
            if (car.targetSpeed == 0) return true;
        }
        return false;
    }());
    EXPECT_GT(car.speed, 1);
    Seconds(10);
    EXPECT_LT(car.speed, 0.1f);
    EXPECT_LT(car.transform().position().x, 5 - 2);
    EXPECT_EQ(car.currentPathIndex, 2);

    wall.SetActive(false);
    Seconds(1);
    EXPECT_EQ(car.targetSpeed, AiCar::kSideRoadSpeed);
    for (int i = 0; i < 900 && car.gameObject().activeSelf(); ++i) Frames(1);
    // The end of its road: off every road and back in the pool.
    EXPECT_FALSE(car.gameObject().activeSelf());
    EXPECT_TRUE(Free(car));
    EXPECT_EQ(control->currentCarNum, 0);
    EXPECT_TRUE(control->aipaths[4]->cars.empty());
    EXPECT_EQ(car.currentPathIndex, 0);
}

TEST_F(RoadTrafficTest, HoldingCarNeverPassesItsWayPointUntilItsGroupDrives) {
    AiCar& held = SpawnOn(0);
    AiCar& driving = SpawnOn(2);
    Seconds(3);
    EXPECT_EQ(driving.currentPathIndex, 2);  // within 5 units of the bend it aims at the end
    Seconds(3);
    EXPECT_EQ(held.currentPathIndex, 1);
    EXPECT_NEAR(held.transform().position().x, kRoadBend, 1);

    // Two switches later both groups drive, and the held car re-aims and goes on.
    control->timer = control->t;
    Frames(1);
    EXPECT_EQ(held.aiMoveType, AiMoveType::Sod);
    control->timer = control->t;
    Frames(1);
    ASSERT_EQ(held.aiMoveType, AiMoveType::Nav);
    Seconds(2);
    EXPECT_FALSE(held.sod);
    EXPECT_EQ(held.currentPathIndex, 2);
    EXPECT_EQ(held.nav->destination().x, kRoadEnd);
    EXPECT_GT(held.transform().position().x, kRoadBend + 10);
}

TEST_F(RoadTrafficTest, CarSmokesFromOneHundredHitPointsAndExplodesFromThePool) {
    AiCar& car = SpawnOn(5);
    Seconds(0.5f);
    ASSERT_NE(car.effect.Get(), nullptr);
    EXPECT_FALSE(car.effect->activeSelf());
    car.ApplyDamage(401, {}, {}, nullptr, true, false);
    EXPECT_TRUE(car.effect->activeSelf());
    EXPECT_TRUE(car.gameObject().activeSelf());

    const Vector3 at = car.transform().position();
    car.ApplyDamage(100, {}, {}, nullptr, true, false);
    EXPECT_FALSE(car.gameObject().activeSelf());
    EXPECT_TRUE(Free(car));
    EXPECT_EQ(control->currentCarNum, 0);
    EXPECT_TRUE(control->aipaths[5]->cars.empty());
    const auto& blasts = PoolManager::Instance().poolDict.at(AiCar::kExplosionPool).TemplateList;
    EXPECT_TRUE(std::any_of(blasts.begin(), blasts.end(), [&](const Handle<Object>& b) {
        return b && b->activeSelf() && glm::distance(b->transform().position(), at) < 0.01f;
    }));

    // Back on a road, it is whole again; hits while it waits in the pool do nothing.
    car.ApplyDamage(1000, {}, {}, nullptr, true, false);
    EXPECT_EQ(control->currentCarNum, 0);
    control->maxNum = 1;
    for (int i = 0; i < 4 && car.gameObject().activeSelf() == false; ++i) {
        control->SpawnCar(6);
        if (!car.gameObject().activeSelf()) control->HideCar(*control->aipaths[6]->cars.back().Get());
    }
    ASSERT_TRUE(car.gameObject().activeSelf());
    EXPECT_EQ(car.Hp, 500);
    EXPECT_FALSE(car.effect->activeSelf());
    EXPECT_EQ(control->currentCarNum, 1);
}

TEST(AiCarControlContent, TrafficNeedsEightRoadsEachOfTwoWayPoints) {
    engine::LoadContext ctx;
    ctx.file = "scenes/2.json";
    AiCarControl control;
    EXPECT_FALSE(control.Validate(ctx));
    AiCarPath road;
    EXPECT_FALSE(road.Validate(ctx));
    ASSERT_EQ(ctx.errors.size(), 2u);
    EXPECT_NE(ctx.errors[0].find("aipaths"), std::string::npos) << ctx.errors[0];
    EXPECT_NE(ctx.errors[1].find("waypoints"), std::string::npos) << ctx.errors[1];
}

}  // namespace
}  // namespace tf
