/*
 * Checks how the sun's rotation drives the light, ambient, fog and sky, and how the cycle turns
 * that rotation over time. The fixture puts the light and the cycle on one object beside a
 * separate settings object; a test then poses the sun, steps the world and reads the results back
 * from the light and the settings. A world step both turns the sun and derives the values, so
 * tests that need an exact height hold the sun still first, with zero speeds or a zero time scale.
 * Setting the time of day poses the sun directly, without a step.
 */
#include "world/DayNightCycle.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Colors.h"
#include "engine/math/Rotation.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

constexpr Color kNight{0.1f, 0.1f, 0.3f, 1};
constexpr Color kDay{1, 1, 0.9f, 1};
constexpr Color kNightFog{0, 0, 0.1f, 1};
constexpr Color kDayFog{0.7f, 0.8f, 0.9f, 1};

// The sun's pitch (about its own x axis) for a sun height h: forward · down = sin(pitch).
float PitchFor(float h) { return glm::degrees(std::asin(h)); }

// Alpha is not compared, so a wrong alpha would pass here.
void ExpectColorNear(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
}

class DayNightCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        settings = world.CreateObject("Settings").AddComponent<RenderSettings>();
        Object& sunObject = world.CreateObject("Sun");
        sun = sunObject.AddComponent<Light>();
        cycle = sunObject.AddComponent<tf::DayNightCycle>();
        // With keys only at 0 and 1 each gradient is a plain blend, which lets the tests work out
        // expected colours with Lerp.
        cycle->nightDayColor.colorKeys = {{0, kNight}, {1, kDay}};
        cycle->nightDayFogColor.colorKeys = {{0, kNightFog}, {1, kDayFog}};
        cycle->fogDensityCurve = AnimationCurve::Linear(0, 0.05f, 1, 0.01f);
        cycle->fogScale = 2;
        // The two speeds differ so that the angle turned in a step tells which of them was
        // applied.
        cycle->daySpeed = 10;
        cycle->nightSpeed = 30;
    }

    // The bearing of 30 degrees leaves the height alone, which depends on pitch only, but moves
    // the sun's own x axis off the world's.
    void PlaceSun(float h) { sun->transform().SetRotation(Euler(PitchFor(h), 30, 0)); }

    World world;
    RenderSettings* settings = nullptr;
    Light* sun = nullptr;
    tf::DayNightCycle* cycle = nullptr;
};

TEST_F(DayNightCycleTest, FindsTheLightOnItsObjectAndTheSceneSky) {
    world.Step(0.01f);
    EXPECT_EQ(cycle->mainLight.Get(), sun);
    ASSERT_TRUE(cycle->skyMat);
    EXPECT_EQ(cycle->skyMat, settings->skybox);
}

// One sun height and what must follow from it. The day factor is (h + 0.2) / 1.2, held at 0 below
// the start point: h = 0.4 gives 0.5, hence intensity 3 x 0.5 = 1.5.
struct SunCase {
    float h;
    float intensity;
    float ambient;
    float dayFactor;
};

TEST_F(DayNightCycleTest, DerivesLightFogAndSkyFromTheSunHeight) {
    // Defaults: intensity 0..3 from h = -0.2, ambient 0..1 from h = -0.2, thickness 0.87 .. 0.4.
    const SunCase cases[] = {
        {-0.6f, 0, 0, 0}, {-0.2f, 0, 0, 0}, {0.4f, 1.5f, 0.5f, 0.5f}, {0.7f, 2.25f, 0.75f, 0.75f}, {1.0f, 3, 1, 1},
    };
    // Without this the step would turn the sun away from the height under test before it is read
    // back.
    cycle->daySpeed = cycle->nightSpeed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.h);
        PlaceSun(c.h);
        world.Step(0.02f);
        EXPECT_NEAR(cycle->SunHeight(), c.h, 1e-4f);
        EXPECT_NEAR(sun->intensity, c.intensity, 1e-3f);
        EXPECT_NEAR(settings->ambientIntensity, c.ambient, 1e-3f);
        const Color expected = Lerp(kNight, kDay, c.dayFactor);
        ExpectColorNear(sun->color, expected);
        ExpectColorNear(settings->ambientLight, expected);
        ExpectColorNear(settings->fogColor, Lerp(kNightFog, kDayFog, c.dayFactor));
        // The curve's value is multiplied by fogScale: a day factor of 0.5 gives 0.03 x 2 = 0.06.
        EXPECT_NEAR(settings->fogDensity, (0.05f + (0.01f - 0.05f) * c.dayFactor) * 2, 1e-5f);
        EXPECT_NEAR(settings->skybox->GetFloat("_AtmosphereThickness"), 0.87f + c.dayFactor * (0.4f - 0.87f), 1e-4f);
    }
}

TEST_F(DayNightCycleTest, IntensityAndAmbientFollowTheirOwnRanges) {
    cycle->daySpeed = cycle->nightSpeed = 0;
    cycle->minIntensity = 0.5f;
    cycle->maxIntensity = 1.5f;
    // Moves the start of the intensity range only. At h = 0.5 intensity is halfway along 0..1,
    // while ambient still counts from -0.2.
    cycle->minPoint = 0;
    cycle->minAmbient = 0.2f;
    cycle->maxAmbient = 0.6f;
    PlaceSun(0.5f);
    world.Step(0.02f);
    EXPECT_NEAR(sun->intensity, 1.0f, 1e-3f);                                   // 0.5 + 0.5 x 1
    EXPECT_NEAR(settings->ambientIntensity, 0.2f + 0.4f * 0.7f / 1.2f, 1e-3f);  // a = 0.7 / 1.2
}

float TurnedDegrees(const Quaternion& before, const Quaternion& after) { return Angle(before, after); }

TEST_F(DayNightCycleTest, TurnsAtNightSpeedUntilTheSunRisesAboveTheAmbientPoint) {
    struct Turn {
        float h;
        float degrees;
    };
    // 0.1 s at 30 (night) or 10 (day) degrees per second.
    const Turn turns[] = {{-0.5f, 3}, {-0.2f, 3}, {-0.19f, 1}, {0.8f, 1}};
    for (const auto& t : turns) {
        SCOPED_TRACE(t.h);
        // Posed afresh for each case, since the previous step has turned the sun. The heights -0.2
        // and -0.19 pin the switch: exactly -0.2 still counts as night.
        PlaceSun(t.h);
        const Quaternion before = sun->transform().rotation();
        world.Step(0.1f);
        EXPECT_NEAR(TurnedDegrees(before, sun->transform().rotation()), t.degrees, 1e-2f);
    }
}

TEST_F(DayNightCycleTest, TurnsAboutItsOwnXAxisScaledBySkySpeed) {
    cycle->skySpeed = 2;
    PlaceSun(0.3f);
    const Vector3 right = sun->transform().right();
    world.Step(0.1f);
    // A turn about the sun's own x axis leaves that axis where it was; a turn about a world axis
    // would swing it, given the bearing.
    EXPECT_NEAR(glm::dot(sun->transform().right(), right), 1, 1e-5f);
    // 10 degrees per second x skySpeed 2 x 0.1 s = 2 degrees.
    EXPECT_NEAR(cycle->SunHeight(), std::sin(glm::radians(PitchFor(0.3f) + 2.0f)), 1e-4f);
}

TEST_F(DayNightCycleTest, StandsStillAtTimeScaleZero) {
    PlaceSun(0.3f);
    world.clock().timeScale = 0;
    const Quaternion before = sun->transform().rotation();
    for (int i = 0; i < 10; ++i) world.Step(0.1f);
    EXPECT_NEAR(TurnedDegrees(before, sun->transform().rotation()), 0, 1e-4f);
    // The light is still derived while time stands still: (0.3 + 0.2) / 1.2 of the full 3 is 1.25.
    EXPECT_NEAR(sun->intensity, 3 * 0.5f / 1.2f, 1e-3f);
}

TEST_F(DayNightCycleTest, AnHourOfTheDayIsATurnOfTheSunAboutItsAuthoredAxis) {
    struct Hour {
        float hour;
        float h;  // sun height
    };
    // Rising at 6, overhead at noon, setting at 18, under the ground at midnight.
    const Hour hours[] = {{6, 0}, {9, 0.7071f}, {12, 1}, {18, 0}, {19.5f, -0.3827f}, {0, -1}, {3, -0.7071f}};
    PlaceSun(0.4f);  // authored at a bearing of 30 degrees
    const Vector3 axis = sun->transform().right();
    for (const auto& t : hours) {
        SCOPED_TRACE(t.hour);
        // The height is sin(15 degrees x (hour - 6)): 9 gives sin 45 = 0.7071, and 19.5 gives sin
        // 202.5 = -0.3827.
        cycle->SetTimeOfDay(t.hour);
        EXPECT_NEAR(cycle->SunHeight(), t.h, 1e-3f);
        EXPECT_NEAR(glm::dot(sun->transform().right(), axis), 1, 1e-4f);
        EXPECT_NEAR(cycle->TimeOfDay(), t.hour, 1e-3f);
    }
    // Morning and evening of the same height lie on opposite sides.
    cycle->SetTimeOfDay(8);
    const Vector3 morning = sun->transform().forward();
    cycle->SetTimeOfDay(16);
    // Hours 8 and 16 are pitches of 30 and 150 degrees, both of height 0.5, so height alone can't
    // tell them apart and the ground directions are compared next.
    EXPECT_NEAR(cycle->SunHeight(), -morning.y, 1e-4f);
    EXPECT_LT(glm::dot(Vector3(morning.x, 0, morning.z),
                       Vector3(sun->transform().forward().x, 0, sun->transform().forward().z)),
              0);
    // The day turns on from there: an hour is 15 degrees.
    cycle->daySpeed = 15;
    // Half a second at 15 degrees per second is 7.5 degrees, or half an hour. The sun is well up,
    // so daySpeed is the one that counts.
    for (int i = 0; i < 5; ++i) world.Step(0.1f);
    EXPECT_NEAR(cycle->TimeOfDay(), 16.5f, 1e-3f);
}

TEST_F(DayNightCycleTest, RunsWithoutRenderSettingsOrLight) {
    World bare;
    Object& o = bare.CreateObject("Sun");
    auto* c = o.AddComponent<tf::DayNightCycle>();
    o.transform().SetRotation(Euler(PitchFor(0.5f), 0, 0));
    bare.Step(0.1f);
    EXPECT_FALSE(c->mainLight);
    EXPECT_FALSE(c->skyMat);
    // The cycle still turns at its default speed, and from a pitch of 30 degrees that raises the
    // sun.
    EXPECT_GT(c->SunHeight(), 0.5f);
}

}  // namespace
