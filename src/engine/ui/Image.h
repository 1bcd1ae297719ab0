#pragma once

#include "engine/render/NamedEnum.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <vector>

namespace engine {

// A corner of a UI shape in the element's own space (canvas units, relative to the pivot)
// with its texture coordinate ((0, 0) the picture's top-left corner).
struct UiVertex {
    Vector2 position;
    Vector2 uv;
};

// A picture tinted with its colour (plain colour without a picture). With a fill method it
// shows only the fillAmount (0..1) part of itself: a bar growing from one edge or a pie
// sweeping around the centre.
class Image final : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };
    // Where the fill starts. Horizontal: Left, Right; vertical: Bottom, Top; radial: Bottom,
    // Right, Top, Left (the numbers 0..3 in that order).
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
    enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    std::shared_ptr<Texture> sprite;
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    // Radial fills sweep clockwise on the screen, or the other way.
    bool fillClockwise = true;
    // Used clamped to 0..1.
    float fillAmount = 1;
    // With a border (in canvas units) the picture is drawn 9-sliced: its corners, each
    // sliceUv of the picture wide and high, keep that size and the edges and middle stretch.
    float sliceBorder = 0;
    float sliceUv = 0.25f;
    // The picture keeps its proportions, as large as fits and centred in the rectangle.
    bool preserveAspect = false;

    // The shape drawn, as triangles (three vertices each).
    std::vector<UiVertex> FillGeometry() const;
    void Draw() const override;

    static constexpr auto fields =
        authored(field("color", &Image::color), field("raycastTarget", &Image::raycastTarget),
                 field("sprite", &Image::sprite), field("fillMethod", &Image::fillMethod),
                 field("fillOrigin", &Image::fillOrigin), field("fillClockwise", &Image::fillClockwise),
                 field("fillAmount", &Image::fillAmount), field("sliceBorder", &Image::sliceBorder),
                 field("sliceUv", &Image::sliceUv), field("preserveAspect", &Image::preserveAspect));
};

inline constexpr std::array<std::pair<Image::FillMethod, std::string_view>, 4> kFillMethodNames{{
    {Image::FillMethod::None, "None"},
    {Image::FillMethod::Horizontal, "Horizontal"},
    {Image::FillMethod::Vertical, "Vertical"},
    {Image::FillMethod::Radial360, "Radial360"},
}};
template <>
struct FieldCodec<Image::FillMethod> : NamedEnumCodec<Image::FillMethod, kFillMethodNames> {};

}  // namespace engine
