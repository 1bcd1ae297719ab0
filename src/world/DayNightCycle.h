#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Curve.h"
#include "engine/render/CurveCodecs.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

#include <memory>

namespace tf {

// Sits on the sun of a battle scene with a day-night cycle: every frame it turns the sun a
// little about its own x axis and derives from how high the sun stands the sun's strength
// and colour, the ambient light, the fog and the sky's atmosphere.
class DayNightCycle final : public engine::Behaviour {
public:
    engine::Gradient nightDayColor;  // sun and ambient colour, night (0) to day (1)
    float maxIntensity = 3;
    float minIntensity = 0;
    float minPoint = -0.2f;  // sun height of the least intensity
    float maxAmbient = 1;
    float minAmbient = 0;
    float minAmbientPoint = -0.2f;  // sun height of the least ambient light (and day factor)
    engine::Gradient nightDayFogColor;
    engine::AnimationCurve fogDensityCurve;  // fog density by day factor
    float fogScale = 1;
    float dayAtmosphereThickness = 0.4f;
    float nightAtmosphereThickness = 0.87f;
    float daySpeed = 2;    // degrees per second while the day factor is above 0
    float nightSpeed = 6;  // degrees per second at night
    float skySpeed = 1;    // multiplier of both speeds
    engine::Handle<engine::Light> mainLight;
    std::shared_ptr<engine::Material> skyMat;

    DayNightCycle();

    void Start() override;
    void Update() override;

    // How high the sun stands: 1 shining straight down, below 0 under the horizon.
    float SunHeight() const;
    // The day factor a of a sun height: 0 at night .. 1 with the sun overhead.
    float DayFactor(float sunHeight) const;

    // The sun's turn as an hour of the day, 0 to 24: it rises at 6, stands overhead at 12 and
    // sets at 18 (15 degrees an hour about its own x axis, the axis it turns about).
    float TimeOfDay() const;
    // Turns the sun to that hour about its own x axis, keeping the bearing it was authored at.
    void SetTimeOfDay(float hour);
    // The cycle on the scene's sun, if it has one.
    static DayNightCycle* OnSun(const engine::World& world);

    static constexpr auto fields = engine::authored(
        engine::field("nightDayColor", &DayNightCycle::nightDayColor),
        engine::field("maxIntensity", &DayNightCycle::maxIntensity),
        engine::field("minIntensity", &DayNightCycle::minIntensity),
        engine::field("minPoint", &DayNightCycle::minPoint), engine::field("maxAmbient", &DayNightCycle::maxAmbient),
        engine::field("minAmbient", &DayNightCycle::minAmbient),
        engine::field("minAmbientPoint", &DayNightCycle::minAmbientPoint),
        engine::field("nightDayFogColor", &DayNightCycle::nightDayFogColor),
        engine::field("fogDensityCurve", &DayNightCycle::fogDensityCurve),
        engine::field("fogScale", &DayNightCycle::fogScale),
        engine::field("dayAtmosphereThickness", &DayNightCycle::dayAtmosphereThickness),
        engine::field("nightAtmosphereThickness", &DayNightCycle::nightAtmosphereThickness),
        engine::field("daySpeed", &DayNightCycle::daySpeed), engine::field("nightSpeed", &DayNightCycle::nightSpeed),
        engine::field("skySpeed", &DayNightCycle::skySpeed));

private:
    // Sets the sun, ambient light, fog and sky for the sun's height; returns the day factor.
    float ApplyLight();

    engine::Handle<engine::RenderSettings> settings_;
};

}  // namespace tf
