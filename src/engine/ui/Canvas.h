#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/NamedEnum.h"
#include "engine/ui/Rect.h"

namespace engine {

// The scale from canvas units to screen pixels for a layout authored at the reference
// resolution: the screen-to-reference ratios of width and height blended on a logarithmic
// scale, match 0 following the width only, 1 the height only and 0.5 both equally.
float CanvasScaleFactor(Vector2 screenSize, Vector2 referenceResolution, float matchWidthOrHeight);
// The scale at which the whole reference layout just fits the screen: the canvas is at least
// the reference size in both directions and grows along the screen's longer side.
float CanvasExpandScaleFactor(Vector2 screenSize, Vector2 referenceResolution);

// The root of a UI hierarchy, drawn over the 3D view. It scales the reference layout
// (854 x 480 by default) to the screen with CanvasScaleFactor, matching width and height
// equally unless authored otherwise (or, in Expand mode, so that the whole reference layout
// fits), and places its own Transform so that canvas units map
// onto screen pixels with the origin at the top-left corner. Canvases are root objects;
// canvases with a higher sortingOrder draw on top and take pointers first.
class Canvas final : public Component {
public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    Vector2 referenceResolution{854, 480};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    void Awake() override;

    Vector2 screenSize() const;
    float scaleFactor() const;
    // The scale this canvas would have on a screen of the given size.
    float ScaleFactorFor(Vector2 screen) const;
    // The canvas area in canvas units: from (0, 0) to the screen size over the scale.
    Rect rect() const;
    // Sets the Transform to the current scale.
    void ApplyLayout() const;

    static constexpr auto fields = authored(
        field("referenceResolution", &Canvas::referenceResolution), field("screenMatchMode", &Canvas::screenMatchMode),
        field("matchWidthOrHeight", &Canvas::matchWidthOrHeight), field("sortingOrder", &Canvas::sortingOrder));
};

inline constexpr std::array<std::pair<Canvas::ScreenMatchMode, std::string_view>, 2> kScreenMatchModeNames{{
    {Canvas::ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
    {Canvas::ScreenMatchMode::Expand, "Expand"},
}};
template <>
struct FieldCodec<Canvas::ScreenMatchMode> : NamedEnumCodec<Canvas::ScreenMatchMode, kScreenMatchModeNames> {};

}  // namespace engine
