#pragma once

// The immediate 2D layer: quads, triangles and text in screen pixels, origin at the top-left
// corner, y down. Everything submitted during a frame is drawn after all cameras, in
// submission order, and then forgotten. Without a running renderer (headless) the drawing
// calls do nothing, so UI code can call them freely; MeasureText works everywhere.

#include "engine/math/Types.h"
#include "engine/ui/Rect.h"

#include <array>
#include <memory>
#include <span>
#include <string_view>

namespace engine {

class Texture;

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

// One corner of a 2D triangle: screen position, texture coordinate (origin top-left of the
// texture) and colour.
struct Vertex2D {
    Vector2 position;
    Vector2 uv;
    Color color;
};

class Draw2D {
public:
    // A textured, tinted rectangle; no texture draws plain colour. uv is the part of the
    // texture shown, in 0..1 with (0, 0) its top-left corner. rotation turns the quad
    // clockwise on screen, in degrees, about the rectangle's centre.
    static void Quad(const Rect& rect, const Color& color, const std::shared_ptr<Texture>& texture = nullptr,
                     const Rect& uv = Rect(0, 0, 1, 1), float rotation = 0);
    // A quad by its corners: top-left, top-right, bottom-right, bottom-left (as
    // RectTransform::GetScreenCorners gives them).
    static void Quad(const std::array<Vector2, 4>& corners, const Color& color,
                     const std::shared_ptr<Texture>& texture = nullptr, const Rect& uv = Rect(0, 0, 1, 1));
    // Triangles, three vertices each (radial fills and other shapes).
    static void Triangles(std::span<const Vertex2D> vertices, const std::shared_ptr<Texture>& texture = nullptr);

    // Text in the system font (DejaVu Sans), pixelSize being the font's em size in pixels.
    // Lines break at '\n' and, with wrap, between words that would overflow rect's width.
    // The block of lines is aligned inside rect; text beyond rect is not clipped.
    static void Text(std::string_view text, const Rect& rect, float pixelSize, const Color& color,
                     TextAlignH alignH = TextAlignH::Left, TextAlignV alignV = TextAlignV::Top, bool wrap = true);
    // The size the text takes: the widest line and the height of all lines. With maxWidth > 0
    // lines wrap as Text wraps them in a rect that wide.
    static Vector2 MeasureText(std::string_view text, float pixelSize, float maxWidth = 0);

    // Limits what follows to a screen rectangle (within the enclosing clip) until PopClip.
    static void PushClip(const Rect& rect);
    static void PopClip();

    // Whether a renderer draws this layer (false when headless).
    static bool active();
    // The drawable size in pixels; (0, 0) when headless.
    static Vector2 screenSize();
};

}  // namespace engine
