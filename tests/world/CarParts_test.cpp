// A car's rolling wheels and its lamps, on their own objects.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/render/Light.h"
#include "world/CarLights.h"
#include "world/CarWheels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tf {
namespace {

using namespace engine;

TEST(CarWheelsTest, WheelsRollAsFarAsTheCarGoesAndNotWhenItIsPutElsewhere) {
    World world;
    Object& car = world.CreateObject("Car");
    car.transform().SetRotation(Euler(0, 90, 0));  // driving along +x
    Object& wheel = world.CreateObject("Wheel", &car);
    auto* wheels = car.AddComponent<CarWheels>();
    wheels->radius = 0.5f;
    wheels->wheels = {&wheel.transform()};
    world.Step(0.02f);

    const Vector3 axle = wheel.transform().right();
    // A quarter turn is a quarter of the tyre's round: pi / 4 units for a radius of 0.5.
    for (int i = 0; i < 10; ++i) {
        car.transform().SetPosition(car.transform().position() + Vector3(std::numbers::pi_v<float> / 40, 0, 0));
        world.Step(0.02f);
    }
    EXPECT_NEAR(Angle(Euler(0, 90, 0), wheel.transform().rotation()), 90, 0.1f);
    EXPECT_NEAR(glm::dot(wheel.transform().right(), axle), 1, 1e-4f);
    // Forward motion tips the top of the wheel forward.
    EXPECT_GT(wheel.transform().up().x, 0.99f);

    const Quaternion before = wheel.transform().rotation();
    car.transform().SetPosition({50, 0, 0});
    world.Step(0.02f);
    EXPECT_NEAR(Angle(before, wheel.transform().rotation()), 0, 1e-4f);
}

TEST(CarLightsTest, LampsShineWhileTheSunStandsLow) {
    World world;
    Object& sun = world.CreateObject("Sun");
    sun.AddComponent<Light>();
    Object& car = world.CreateObject("Car");
    Object& lamp = world.CreateObject("Lamp", &car);
    auto* lights = car.AddComponent<CarLights>();
    lights->lamps = {&lamp};
    struct Sky {
        float pitch;  // the sun's turn down from the horizon
        bool on;
    };
    // 0.12 of sun height is about 7 degrees above the horizon.
    const Sky skies[] = {{60, false}, {8, false}, {6, true}, {0, true}, {-40, true}, {175, true}, {120, false}};
    for (const auto& s : skies) {
        SCOPED_TRACE(s.pitch);
        sun.transform().SetRotation(Euler(s.pitch, 20, 0));
        world.Step(0.02f);
        EXPECT_EQ(lights->on(), s.on);
        EXPECT_EQ(lamp.activeSelf(), s.on);
    }
    sun.SetActive(false);
    world.Step(0.02f);
    EXPECT_TRUE(lamp.activeSelf()) << "without a sun it is dark";
}

}  // namespace
}  // namespace tf
