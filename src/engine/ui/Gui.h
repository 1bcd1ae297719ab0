#pragma once

#include "engine/ui/Rect.h"

#include <memory>

namespace engine {

class Texture;

// The overlay's drawing calls, made from a component's OnGUI. Rectangles are screen pixels
// with the origin at the top-left corner; pictures stretch to fill them. Outside OnGUI the
// calls log an error and do nothing.
class GUI {
public:
    // Draws the picture tinted with color().
    static void DrawTexture(const Rect& rect, const std::shared_ptr<Texture>& texture);
    // An invisible button without a picture. True in the frame it was clicked.
    static bool Button(const Rect& rect, const std::shared_ptr<Texture>& texture = nullptr);
    // The tint of the pictures drawn next; white at the start of every OnGUI.
    static Color color();
    static void SetColor(Color c);
};

}  // namespace engine
