#pragma once

#include "engine/render/NamedEnum.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

// A label drawn in the system font inside its rectangle. fontSize is in canvas units, so
// labels scale with the canvas and with their object's scale.
class Text final : public Graphic {
public:
    enum class Anchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    std::string text;
    int fontSize = 14;
    Anchor alignment = Anchor::UpperLeft;
    // Long lines break between words to fit the width.
    bool wrap = true;
    // Text that would overflow its rectangle is drawn smaller until it fits.
    bool bestFit = true;

    // The font's size on the screen, in pixels, as authored.
    float pixelSize() const;
    // The size it is drawn at: pixelSize, or smaller where bestFit needs it.
    float FittedPixelSize() const;
    void Draw() const override;

    static constexpr auto fields =
        authored(field("color", &Text::color), field("raycastTarget", &Text::raycastTarget), field("text", &Text::text),
                 field("fontSize", &Text::fontSize), field("alignment", &Text::alignment), field("wrap", &Text::wrap),
                 field("bestFit", &Text::bestFit));

private:
    // The last fit worked out, reused while the text, its size and its box stay the same.
    struct Fit {
        std::string text;
        float size = 0;
        Vector2 box{0, 0};
        bool wrap = true;
        float fitted = 0;
    };
    mutable Fit fit_;
};

inline constexpr std::array<std::pair<Text::Anchor, std::string_view>, 9> kTextAnchorNames{{
    {Text::Anchor::UpperLeft, "UpperLeft"},
    {Text::Anchor::UpperCenter, "UpperCenter"},
    {Text::Anchor::UpperRight, "UpperRight"},
    {Text::Anchor::MiddleLeft, "MiddleLeft"},
    {Text::Anchor::MiddleCenter, "MiddleCenter"},
    {Text::Anchor::MiddleRight, "MiddleRight"},
    {Text::Anchor::LowerLeft, "LowerLeft"},
    {Text::Anchor::LowerCenter, "LowerCenter"},
    {Text::Anchor::LowerRight, "LowerRight"},
}};
template <>
struct FieldCodec<Text::Anchor> : NamedEnumCodec<Text::Anchor, kTextAnchorNames> {};

}  // namespace engine
