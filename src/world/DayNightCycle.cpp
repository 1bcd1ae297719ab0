/*
 * Turns the sun about its own x axis and derives light, fog and sky from its height. Each Update
 * first calls ApplyLight, which reduces the height to a day factor from 0 to 1 and uses it to read
 * the gradients and blend the settings, then turns the sun on. The clock is not stored: TimeOfDay
 * reads the hour from the sun's rotation and SetTimeOfDay writes it there. Start fetches the
 * light, settings and skybox that ApplyLight changes.
 */
#include "world/DayNightCycle.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

#include <algorithm>
#include <cmath>

namespace tf {

using namespace engine;

// Gradient and curve positions are day factors, not hours: 0 is night and 1 the sun at its
// highest.
DayNightCycle::DayNightCycle() {
    // Deep blue nights, warm dawns and dusks, a pale warm day.
    nightDayColor.colorKeys = {{0.0f, {0.16f, 0.2f, 0.34f, 1}},
                               {0.15f, {0.95f, 0.55f, 0.32f, 1}},
                               {0.45f, {1.0f, 0.92f, 0.8f, 1}},
                               {1.0f, {1.0f, 0.97f, 0.9f, 1}}};
    nightDayFogColor.colorKeys = {{0.0f, {0.05f, 0.07f, 0.12f, 1}},
                                  {0.15f, {0.72f, 0.5f, 0.4f, 1}},
                                  {0.5f, {0.64f, 0.72f, 0.8f, 1}},
                                  {1.0f, {0.68f, 0.78f, 0.88f, 1}}};
    fogDensityCurve = AnimationCurve::Linear(0, 0.02f, 1, 0.006f);
}

void DayNightCycle::Start() {
    mainLight = GetComponent<Light>();
    settings_ = RenderSettings::Current(world());
    if (settings_) skyMat = settings_->skybox;
}

// 1 with the light pointing straight down, 0 on the horizon, negative below it.
float DayNightCycle::SunHeight() const { return glm::dot(transform().forward(), Vector3(0, -1, 0)); }

float DayNightCycle::DayFactor(float h) const {
    // If minAmbientPoint were -0.2, a height of 0.4 would give 0.6 / 1.2 = 0.5. It has to stay
    // below 1.
    return std::clamp((h - minAmbientPoint) / (1 - minAmbientPoint), 0.0f, 1.0f);
}

namespace {

// A full turn of 360 degrees over 24 hours.
constexpr float kDegreesPerHour = 15;
constexpr float kSunrise = 6;

// The turn about the vertical that carries the x axis onto the sun's own x axis.
Quaternion Bearing(const Transform& sun) {
    // The right axis is used because the daily turn about it leaves it unchanged, while forward
    // has no bearing when the sun is overhead.
    const Vector3 right = sun.right();
    return AngleAxis(glm::degrees(std::atan2(-right.z, right.x)), Vector3(0, 1, 0));
}

}  // namespace

float DayNightCycle::TimeOfDay() const {
    // Taking the bearing out leaves only the pitch, in the y-z plane.
    const Vector3 f = Rotate(glm::inverse(Bearing(transform())), transform().forward());
    const float pitch = glm::degrees(std::atan2(-f.y, f.z));
    // fmod keeps the sign, hence the added 24: a pitch of -120 gives 6 - 8 + 24 = 22, and 90 gives
    // 12.
    return std::fmod(kSunrise + pitch / kDegreesPerHour + 24.0f, 24.0f);
}

void DayNightCycle::SetTimeOfDay(float hour) {
    // Keeps the bearing and replaces the pitch: hour 18 becomes 180 degrees. The light follows at
    // the next ApplyLight.
    transform().SetRotation(Bearing(transform()) * AngleAxis((hour - kSunrise) * kDegreesPerHour, Vector3(1, 0, 0)));
}

DayNightCycle* DayNightCycle::OnSun(const World& world) {
    Light* sun = Light::Sun(world);
    return sun ? sun->GetComponent<DayNightCycle>() : nullptr;
}

void DayNightCycle::Update() {
    const float a = ApplyLight();
    // Night speed applies once the day factor is 0, that is at or below minAmbientPoint.
    transform().Rotate(Vector3((a > 0 ? daySpeed : nightSpeed) * Time::deltaTime() * skySpeed, 0, 0), Space::Self);
}

float DayNightCycle::ApplyLight() {
    const float h = SunHeight();
    const float a = DayFactor(h);
    const Color sunColor = nightDayColor.Evaluate(a);
    if (Light* sun = mainLight.Get()) {
        // Direct light fades by minPoint, separately from the ambient light's minAmbientPoint.
        sun->intensity =
            minIntensity + std::clamp((h - minPoint) / (1 - minPoint), 0.0f, 1.0f) * (maxIntensity - minIntensity);
        sun->color = sunColor;
    }
    if (RenderSettings* settings = settings_.Get()) {
        settings->ambientIntensity = minAmbient + a * (maxAmbient - minAmbient);
        settings->ambientLight = sunColor;
        settings->fogColor = nightDayFogColor.Evaluate(a);
        settings->fogDensity = fogDensityCurve.Evaluate(a) * fogScale;
    }
    if (skyMat)
        skyMat->SetFloat("_AtmosphereThickness",
                         nightAtmosphereThickness + a * (dayAtmosphereThickness - nightAtmosphereThickness));
    return a;
}

}  // namespace tf
