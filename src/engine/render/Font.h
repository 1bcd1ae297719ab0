#pragma once

// The UI font: a TrueType file read with stb_truetype. Metrics work without a renderer;
// glyph bitmaps are packed on demand into one atlas texture, per whole pixel size.

#include "engine/math/Types.h"
#include "engine/ui/Rect.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

class Font {
public:
    // DejaVu Sans from the system's font package.
    static Font& Default();
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    explicit Font(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // False when the file was missing or unreadable; metrics then fall back to an estimate
    // and nothing is drawn.
    bool loaded() const { return info_ != nullptr; }

    // Vertical metrics for an em size in pixels.
    float Ascent(float pixelSize) const;
    float LineHeight(float pixelSize) const;
    float Advance(char32_t codepoint, float pixelSize) const;
    float Kerning(char32_t left, char32_t right, float pixelSize) const;

    // A glyph's bitmap in the atlas: its box relative to the pen on the baseline (y down)
    // and its part of the atlas. Empty for blanks.
    struct Glyph {
        Rect box;
        Rect uv;
        bool visible = false;
    };
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    const std::shared_ptr<Texture>& atlas() const { return atlas_; }

private:
    struct Info;
    Glyph Pack(char32_t codepoint, int pixelSize);
    float Scale(float pixelSize) const;
    void ClearAtlas();

    std::vector<unsigned char> data_;
    std::unique_ptr<Info> info_;
    std::shared_ptr<Texture> atlas_;
    std::map<std::pair<int, char32_t>, Glyph> glyphs_;
    // Shelf packing: the current shelf's top, height and the next free x.
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    int cursorX_ = 0;
};

// Text broken into lines for drawing and measuring.
struct TextLine {
    std::u32string text;
    float width = 0;
};
std::u32string DecodeUtf8(std::string_view text);
// Lines at '\n', and between words where a line would grow beyond maxWidth (when > 0).
std::vector<TextLine> LayoutLines(const Font& font, std::string_view text, float pixelSize, float maxWidth);

}  // namespace engine
