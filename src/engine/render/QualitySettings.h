#pragma once

// How much the renderer spends on a frame: one of three presets, each a set of switches a
// settings panel can show. The renderer and the effects read the current switches every
// frame, so a change takes effect at the next frame. A process-wide facade, as the quality
// level is one choice of the player's for the whole run.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class QualityLevel { Low = 0, Medium = 1, High = 2 };

struct QualitySwitches {
    bool shadows = true;        // the sun casts a shadow map (contact shadows are always drawn)
    int shadowMapSize = 1536;   // texels on a side of the sun's shadow map
    float shadowDistance = 70;  // metres of the view the shadow map covers
    float renderScale = 1;      // share of the window's width and height the 3D view is drawn at
    float drawDistance = 400;   // metres beyond which small meshes are not drawn (large ones later)
    float effectsDensity = 1;   // share of particles the effects emit
    // The 3D view's edges smoothed by a filter over the finished picture: one pass, where
    // several samples a pixel would multiply what a software rasteriser spends on the scene.
    bool antiAliasing = true;
    bool operator==(const QualitySwitches&) const = default;
};

class QualitySettings {
public:
    static QualitySwitches Preset(QualityLevel level);
    // "low", "medium", "high"; none for any other name.
    static std::optional<QualityLevel> Named(std::string_view name);
    static std::string_view NameOf(QualityLevel level);
    // Medium where a software rasteriser draws, high on a GPU.
    static QualityLevel DefaultFor(bool softwareRasteriser);

    static void SetLevel(QualityLevel level);
    static QualityLevel level();
    static const QualitySwitches& current();

    // The switches as a person reads them, label and value in panel order
    // ("Shadows" "On", "Render scale" "75 %", ...).
    static std::vector<std::pair<std::string, std::string>> Describe(const QualitySwitches& switches);
};

}  // namespace engine
