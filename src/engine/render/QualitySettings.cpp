#include "engine/render/QualitySettings.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr std::array<std::string_view, 3> kNames{"low", "medium", "high"};

// A GPU draws the high preset without effort; a software rasteriser spends most of its frame
// shading pixels, so the lower presets draw fewer of them first, then leave out the shadow pass.
// The highest's shadow map is as fine over its reach as the middle one's over its own: finer
// texels showed no sharper shadow at 1280x720 and cost the rasteriser a third more to draw.
constexpr std::array<QualitySwitches, 3> kPresets{{
    {.shadows = false,
     .shadowMapSize = 512,
     .shadowDistance = 0,
     .renderScale = 0.5f,
     .drawDistance = 90,
     .effectsDensity = 0.35f,
     .antiAliasing = false},
    {.shadows = true,
     .shadowMapSize = 1024,
     .shadowDistance = 45,
     .renderScale = 0.75f,
     .drawDistance = 150,
     .effectsDensity = 0.7f,
     .antiAliasing = false},
    {.shadows = true,
     .shadowMapSize = 1536,
     .shadowDistance = 70,
     .renderScale = 1,
     .drawDistance = 400,
     .effectsDensity = 1,
     .antiAliasing = true},
}};

struct State {
    QualityLevel level = QualityLevel::High;
    QualitySwitches switches = kPresets[2];
};

State& Current() {
    static State state;
    return state;
}

std::string Metres(float m) { return std::to_string(static_cast<int>(std::lround(m))) + " m"; }
std::string Percent(float share) { return std::to_string(static_cast<int>(std::lround(share * 100))) + " %"; }

}  // namespace

QualitySwitches QualitySettings::Preset(QualityLevel level) { return kPresets[static_cast<std::size_t>(level)]; }

std::optional<QualityLevel> QualitySettings::Named(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<QualityLevel>(i);
    return std::nullopt;
}

std::string_view QualitySettings::NameOf(QualityLevel level) { return kNames[static_cast<std::size_t>(level)]; }

QualityLevel QualitySettings::DefaultFor(bool softwareRasteriser) {
    return softwareRasteriser ? QualityLevel::Medium : QualityLevel::High;
}

void QualitySettings::SetLevel(QualityLevel level) { Current() = {level, Preset(level)}; }

QualityLevel QualitySettings::level() { return Current().level; }

const QualitySwitches& QualitySettings::current() { return Current().switches; }

std::vector<std::pair<std::string, std::string>> QualitySettings::Describe(const QualitySwitches& s) {
    return {
        {"Shadows", s.shadows ? "On" : "Off"},
        {"Render scale", Percent(s.renderScale)},
        {"Draw distance", Metres(s.drawDistance)},
        {"Effects", Percent(s.effectsDensity)},
        {"Anti-aliasing", s.antiAliasing ? "Edge filter" : "Off"},
    };
}

}  // namespace engine
